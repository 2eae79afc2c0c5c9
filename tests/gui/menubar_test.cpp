// The menu bar and the pop-up menus against the window's menu table.

#include "firstrun.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace sorabako;

namespace {

// One menu entry as "name|caption|shortcut"; a separator is "name|-|".
QString describe(const QAction* action) {
    // Builds the key from objectName, caption and shortcut. The shortcut is in PortableText form,
    // so the expected strings are the same on every platform. A separator's text is replaced by
    // "-", so its caption never matters, and an entry without a shortcut ends in an empty third
    // field, as in "MnuKugiri1|-|".
    return QStringLiteral("%1|%2|%3")
        .arg(action->objectName(), action->isSeparator() ? QStringLiteral("-") : action->text(),
             action->shortcut().toString(QKeySequence::PortableText));
}

// Keeps the menu's own action order, so comparing with describeAll also checks where each
// separator sits. A submenu appears once, as the entry that opens it, and is not expanded here.
QStringList describeAll(const QMenu* menu) {
    QStringList out;
    for (const QAction* action : menu->actions())
        out << describe(action);
    return out;
}

// Every action of the bar, of its menus and of their submenus.
QList<QAction*> reachableFrom(const QList<QAction*>& actions) {
    // Walks depth first: each action goes in before the actions of its submenu, and the walk
    // recurses through every level.
    QList<QAction*> out;
    for (QAction* action : actions) {
        out << action;
        // menu() is null for plain commands and separators, so the recursion stops there.
        if (const QMenu* menu = action->menu())
            out << reachableFrom(menu->actions());
    }
    return out;
}

} // namespace

// Each test slot gets a fresh FirstRun from init and drops it in cleanup, so no test sees the
// menus or state left by another.
class MenuBarTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FirstRun> run_;

private slots:
    // QtTest calls init before every test function and every data row, and cleanup after each.
    void init() { run_ = std::make_unique<test::FirstRun>(); }
    void cleanup() { run_.reset(); }

    // Compares only the top-level bar entries, in order; their contents are checked row by row in
    // menuItems.
    void topMenusInOrder() {
        QStringList bar;
        for (const QAction* action : run_->window->menuBar()->actions())
            bar << describe(action);
        // The captions keep the "◇ " prefix and the &-marked access key. No top-level entry has a
        // shortcut, so each ends in an empty field.
        QCOMPARE(bar, QStringList({
                          "MnuFile|◇ ファイル(&F)|",
                          "MnuTbango|◇ 当  選(&T)|",
                          "MnuDmake|◇ データ作成(&M)|",
                          "MnuMseet|◇ マークシート図(&H)|",
                          "MnuKsettei|◇ 環境設定･他(&K)|",
                      }));
    }

    // Each row names a menu by objectName and lists its entries in describe's format. The rows
    // cover the bar's menus, the MnuAtmake submenu and the three pop-up menus.
    void menuItems_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("file") << "MnuFile"
                              << QStringList{"MnuDopen|ﾃﾞｰﾀ 呼出し|Ctrl+O", "MnuKugiri1|-|",
                                             "MnuDsave|ﾃﾞｰﾀ 保存|Ctrl+S", "MnuKugiri2|-|",
                                             "MnuFclose|終　了|Ctrl+X"};
        QTest::newRow("draws") << "MnuTbango"
                               << QStringList{"MnuYdatachk|回数ﾁｪｯｸ|Ctrl+C",
                                              "Mnukugiri3|-|",
                                              "MnuTbantoroku|番号登録|Ctrl+T",
                                              "MnuKugiri6|-|",
                                              "MnuTbanadd|当選番号の追加|Ctrl+N",
                                              "MnuKugiri7|-|",
                                              "MnuTbancheck|当選番号の点検|Ctrl+E",
                                              "MnuKugiri9|-|",
                                              "MnuTbanimport|当選番号の取り込み|Ctrl+R",
                                              "MnuKugiri10|-|",
                                              "MnuKounyu|購入の記録|Ctrl+B",
                                              "MnuKugiri11|-|",
                                              "MnuShushi|収支|Ctrl+L",
                                              "MnuKugiri12|-|",
                                              "MnuKakuritsu|当選確率|Ctrl+D",
                                              "MnuKugiri14|-|",
                                              "MnuKensho|成績の検証|Ctrl+F"};
        // MnuAtmake has no shortcut because it opens the submenu listed in the next row instead of
        // running a command.
        QTest::newRow("makers") << "MnuDmake"
                                << QStringList{"MnuHdmake|手　動|Ctrl+H",   "MnuKugiri4|-|",
                                               "MnuSemiatmk|半自動|Ctrl+W", "MnuKugiri5|-|",
                                               "MnuAtmake|自　動|",         "MnuKugiri13|-|",
                                               "MnuWheel|組合せ保証|Ctrl+U"};
        // The submenu is looked up by its own objectName, like a top-level menu, so find<QMenu>
        // must reach menus nested below the bar.
        QTest::newRow("random makers") << "MnuAtmake"
                                       << QStringList{"mkrnd1|強ランダム１|Ctrl+P",
                                                      "kugiri41|-|",
                                                      "mkrnd2|強ランダム２|Ctrl+Q",
                                                      "kugiri42|-|",
                                                      "mkjrnd1|弱ランダム１|Ctrl+I",
                                                      "kugiri43|-|",
                                                      "mkjrnd2|弱ランダム２|Ctrl+J",
                                                      "kugiri44|-|",
                                                      "mksprnd1|驚異のﾗﾝﾀﾞﾑ|Ctrl+V",
                                                      "kugiri45|-|",
                                                      "mkmyoso|推奨ﾗﾝﾀﾞﾑ|Ctrl+Y",
                                                      "kugiri46|-|",
                                                      "mk1or2|1or2ﾗﾝﾀﾞﾑ|Ctrl+Z",
                                                      "kugiri47|-|",
                                                      "mkninki|人気の少ない組合せ|Ctrl+Shift+P"};
        QTest::newRow("mark sheet") << "MnuMseet"
                                    << QStringList{"MnuMs1b1|Onebyone|Ctrl+M", "MnuKugiri8|-|",
                                                   "MnuGraph|出現回数グラフ|Ctrl+G",
                                                   "MnuTousenkin|当せん金の推移|Ctrl+Shift+G"};
        QTest::newRow("settings") << "MnuKsettei" << QStringList{"MnuKtoroku|設定登録|Ctrl+K"};
        // The pop-up menus go through the same table as the bar's menus, even though
        // popupMenusStayOutOfTheBar requires them to be absent from the bar.
        QTest::newRow("list popup")
            << "mnupopup1"
            << QStringList{"mnucopy1|ｺﾋﾟｰ|", "kugiri61|-|", "mnupaste1|貼付け|", "kugiri62|-|",
                           "mnudelete1|削除|"};
        QTest::newRow("memo popup")
            << "mnupopup2"
            << QStringList{"mnucopy2|ｺﾋﾟｰ|", "kugiri71|-|", "mnupaste2|貼付け|", "kugiri72|-|",
                           "mnudelete2|削除|"};
        QTest::newRow("result popup")
            << "mnupopup3"
            << QStringList{"pmnu3save|保存(csv形式)|", "kugiri81|-|", "pmnu3prt|印刷(Excel等)|",
                           "kugiri82|-|", "pmnu3cancell|キャンセル|"};
    }

    // The QFETCH names and types must match the columns declared in menuItems_data, or the row
    // aborts.
    void menuItems() {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        const auto* found = run_->find<QMenu>(menu);
        // The check comes before any use, so an absent menu fails its own row instead of
        // dereferencing null.
        QVERIFY(found);
        QCOMPARE(describeAll(found), items);
    }

    void popupMenusStayOutOfTheBar_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::newRow("list") << "mnupopup1"
                              << "◇ PopupMenu1";
        QTest::newRow("memo") << "mnupopup2"
                              << "◇ PopupMenu2";
        QTest::newRow("results") << "mnupopup3"
                                 << "◇ PopupMenu3";
    }

    void popupMenusStayOutOfTheBar() {
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        auto* popup = run_->find<QMenu>(menu);
        QVERIFY(popup);
        QCOMPARE(popup->title(), caption);
        // reachableFrom walks the whole bar tree, so the pop-up's menuAction must not appear even
        // inside a submenu.
        QVERIFY(!reachableFrom(run_->window->menuBar()->actions()).contains(popup->menuAction()));
    }

    // Every command item is a menu item of its own: no two share a name or a shortcut.
    void namesAndShortcutsAreUnique() {
        QStringList names;
        QStringList keys;
        // Uses the window's command list rather than the bar, so the check covers every action in
        // menus().commands.
        for (const QAction* action : run_->window->menus().commands) {
            // The name is passed as the failure message, so a duplicate is named in the test
            // output.
            QVERIFY2(!names.contains(action->objectName()), qPrintable(action->objectName()));
            names << action->objectName();
            // Actions without a shortcut are skipped; only assigned keys have to be distinct.
            if (!action->shortcut().isEmpty()) {
                // Uses native text here, unlike describe's PortableText form. Within one run every
                // key is spelled the same way, so the uniqueness check holds either way.
                const QString key = action->shortcut().toString();
                QVERIFY2(!keys.contains(key), qPrintable(key));
                keys << key;
            }
        }
        // Checks the count as well, because uniqueness alone would still pass if a shortcut were
        // dropped.
        QCOMPARE(keys.size(), 27); // 当せん金の推移 has the 26th, 人気の少ない組合せ the 27th
    }
};

QTEST_MAIN(MenuBarTest)
#include "menubar_test.moc"
