/*
 * Checks that fileDialogFolder returns the data folder when it names an existing folder, resolving
 * a relative name against the start folder, and otherwise falls back to the start folder: unset,
 * missing, or naming a file.
 */
#include "model/form1.h"
#include "testutil.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace sorabako;

TEST(FileDialogFolder, TheDataFolderWhenItIsOneElseTheStartFolder) {
    test::TempFolder start;
    ASSERT_TRUE(QDir(start.path()).mkpath(QStringLiteral("データ")));
    start.write(QStringLiteral("a file"), "x");
    const QString data = start.file(QStringLiteral("データ"));
    struct Case {
        const char* name;
        QString datadir;
        QString folder;
    };
    const Case cases[] = {
        {"the data folder", data, data},
        {"with a trailing slash", data + u'/', data},
        {"relative: from the start folder, not the current one", QStringLiteral("データ"), data},
        {"none set", QString(), start.path()},
        {"gone", start.file(QStringLiteral("gone")), start.path()},
        {"a file", start.file(QStringLiteral("a file")), start.path()},
    };
    const QString previous = QDir::currentPath();
    // The current folder is moved to the temporary folder so that the relative case would fail if
    // the name were resolved from there; the earlier folder is restored after the loop.
    ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileDialogFolder(c.datadir, start.path()), c.folder);
    }
    QDir::setCurrent(previous);
}
