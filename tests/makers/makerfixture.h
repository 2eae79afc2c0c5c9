#pragma once
// The fixture the maker tests share: a form on a scripted platform with a seeded generator, a
// start folder with a history, and the list read back as texts.

#include "fakeplatform.h"
#include "history/loader.h"
#include "historygen.h"
#include "model/form1.h"
#include "testutil.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace sorabako::test {

class MakerTest : public ::testing::Test {
protected:
    MakerTest() {
        form.startdir = dir.path();
        platform.seeded = true;
        useSample(300);
    }
    void useSample(int draws, std::uint32_t seed = 5) {
        bench::writeSampleHistory(dir.file(kHistoryFileName), draws, seed);
    }
    // Records oldest first; the last three are the latest draws.
    void useRecords(const QStringList& records) {
        dir.write(kHistoryFileName, historyBytes(records));
    }
    QStringList list() const { return listRows(form); }
    void fillList(const QString& text = QStringLiteral(" 1, 2, 3, 4, 5")) {
        for (int i = 1; i <= 10; ++i)
            form.MSFlexGrid2.setText(i, 1, text);
    }
    // Rows A..J lettered, sorted, and the status line telling the user to check the wins.
    void expectFinishedList() {
        const QStringList rows = list();
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(form.MSFlexGrid2.text(i + 1, 0), QString(QChar(u'A' + i)));
            if (i > 0) {
                EXPECT_LE(rows[i - 1], rows[i]);
            }
        }
        EXPECT_EQ(form.Label2.caption, QStringLiteral("ﾃﾞｰﾀ作成終了"));
        EXPECT_EQ(form.Label2.toolTip, QStringLiteral("当選回数を確認しましょう"));
        EXPECT_TRUE(form.Label2.visible);
        EXPECT_EQ(form.Label2.fontSize, 11);
        EXPECT_EQ(platform.busyDepth, 0);
    }

    FakePlatform platform;
    Form1 form{platform};
    TempFolder dir;
};

} // namespace sorabako::test
