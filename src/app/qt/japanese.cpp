#include "app/qt/japanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace sorabako {

namespace {

// The file types Qt's file dialog names by itself and Qt's Japanese translation leaves out
// (it has no entries for QAbstractFileIconProvider): a folder would show as "Folder".
class FileTypeWords : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        if (!context || !sourceText || std::strcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        struct Word {
            const char* english;
            const char* japanese;
        };
        static const Word kWords[] = {
            {"Folder", "フォルダー"}, {"File Folder", "ファイル フォルダー"},
            {"Drive", "ドライブ"},    {"Shortcut", "ショートカット"},
            {"Alias", "エイリアス"},  {"Unknown", "不明"},
        };
        for (const Word& word : kWords)
            if (std::strcmp(sourceText, word.english) == 0)
                return QString::fromUtf8(word.japanese);
        return {};
    }
};

} // namespace

bool installJapanese(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QCoreApplication::installTranslator(new FileTypeWords(&app));
    // Owned by the application, so it lives as long as the dialogs that use it.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace sorabako
