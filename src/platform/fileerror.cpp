#include "platform/fileerror.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace sorabako {

namespace {

struct Reason {
    int code;
    const char16_t* text;
};

// The errors a desktop program meets with its files; more than one number can mean the same
// thing to the user.
constexpr Reason kReasons[] = {
    {ENOENT, u"ファイルまたはフォルダーがありません。"},
    {EACCES, u"アクセスする権限がありません。"},
    {EPERM, u"この操作をする権限がありません。"},
    {EROFS, u"読み取り専用のドライブ(ファイルシステム)です。"},
    {ENOSPC, u"ディスクの空き容量が足りません。"},
#ifdef EDQUOT
    {EDQUOT, u"ディスクの使用量の上限(クォータ)を超えています。"},
#endif
    {EFBIG, u"ファイルが大きすぎます。"},
    {EISDIR, u"ファイルの場所にフォルダーがあります。"},
    {ENOTDIR, u"フォルダーの場所にフォルダーではないものがあります。"},
    {ENAMETOOLONG, u"ファイル名が長すぎます。"},
    {ELOOP, u"リンクが多すぎるか、循環しています。"},
    {EMLINK, u"リンクが多すぎます。"},
    {EIO, u"入出力エラーが起きました。(ディスクや接続の故障かもしれません)"},
    {EBUSY, u"ファイルが使用中です。"},
    {ETXTBSY, u"ファイルが使用中です。"},
    {EEXIST, u"同じ名前のファイルがすでにあります。"},
    {EMFILE, u"開いているファイルが多すぎます。"},
    {ENFILE, u"開いているファイルが多すぎます。"},
    {ENOMEM, u"メモリが足りません。"},
    {EXDEV, u"別のドライブへは移せません。"},
    {ENXIO, u"装置がありません。"},
    {ENODEV, u"装置がありません。"},
    {EINVAL, u"ファイル名または操作が正しくありません。"},
    {EILSEQ, u"ファイル名に使えない文字があります。"},
#ifdef ESTALE
    {ESTALE, u"ネットワーク上のファイルが見つからなくなりました。"},
#endif
    {ETIMEDOUT, u"時間切れになりました。"},
    {EAGAIN, u"ファイルが一時的に使えません。もう一度試して下さい。"},
    {EINTR, u"操作が中断されました。"},
    {ECANCELED, u"操作が中断されました。"},
};

struct FolderAlias {
    QString folder;
    QString shown;
};
FolderAlias gAlias;

} // namespace

void showFolderAs(const QString& folder, const QString& shown) {
    gAlias = {folder, shown};
}

QString shownPath(const QString& path) {
    const QString& folder = gAlias.folder;
    if (!folder.isEmpty() && path.startsWith(folder) &&
        (path.size() == folder.size() || path.at(folder.size()) == u'/'))
        return QDir::toNativeSeparators(gAlias.shown + path.mid(folder.size()));
    return QDir::toNativeSeparators(path);
}

#ifdef Q_OS_WIN
int errorCodeFromWindows(unsigned long error) {
    // Windows' error codes (winerror.h) that a desktop program meets with its files, as the
    // system error numbers of the table.
    switch (error) {
    case 2:  // ERROR_FILE_NOT_FOUND
    case 3:  // ERROR_PATH_NOT_FOUND
    case 15: // ERROR_INVALID_DRIVE
    case 53: // ERROR_BAD_NETPATH
    case 67: // ERROR_BAD_NET_NAME
        return ENOENT;
    case 5:    // ERROR_ACCESS_DENIED
    case 1920: // ERROR_CANT_ACCESS_FILE
        return EACCES;
    case 19: // ERROR_WRITE_PROTECT
        return EROFS;
    case 39:  // ERROR_HANDLE_DISK_FULL
    case 112: // ERROR_DISK_FULL
        return ENOSPC;
    case 32:   // ERROR_SHARING_VIOLATION
    case 33:   // ERROR_LOCK_VIOLATION
    case 1224: // ERROR_USER_MAPPED_FILE
        return EBUSY;
    case 80:  // ERROR_FILE_EXISTS
    case 183: // ERROR_ALREADY_EXISTS
        return EEXIST;
    case 206: // ERROR_FILENAME_EXCED_RANGE
        return ENAMETOOLONG;
    case 267: // ERROR_DIRECTORY
        return ENOTDIR;
    case 17: // ERROR_NOT_SAME_DEVICE
        return EXDEV;
    case 4: // ERROR_TOO_MANY_OPEN_FILES
        return EMFILE;
    case 8:  // ERROR_NOT_ENOUGH_MEMORY
    case 14: // ERROR_OUTOFMEMORY
        return ENOMEM;
    case 21:   // ERROR_NOT_READY
    case 1117: // ERROR_IO_DEVICE
    case 23:   // ERROR_CRC
    case 30:   // ERROR_READ_FAULT
    case 29:   // ERROR_WRITE_FAULT
        return EIO;
    case 123: // ERROR_INVALID_NAME
    case 161: // ERROR_BAD_PATHNAME
        return EINVAL;
    case 1460: // ERROR_TIMEOUT
        return ETIMEDOUT;
    default:
        return EIO;
    }
}
#endif

QString errorReasonText(int code) {
    for (const Reason& reason : kReasons)
        if (reason.code == code)
            return QString::fromUtf16(reason.text);
    // Not in the table: the number, and the system's own words when it has any, so that the
    // user can look it up.
    const QString words = QString::fromLocal8Bit(std::strerror(code));
    if (words.isEmpty() || words.startsWith(QLatin1String("Unknown error")))
        return QStringLiteral("予期しないエラーが起きました。(エラー番号 %1)").arg(code);
    return QStringLiteral("予期しないエラーが起きました。(エラー番号 %1: %2)").arg(code).arg(words);
}

QString fileErrorText(FileAction action, const QString& path, const QString& reason) {
    const QString name = shownPath(path);
    QString what;
    switch (action) {
    case FileAction::Read:
        what = QStringLiteral("「%1」を読めませんでした。").arg(name);
        break;
    case FileAction::Save:
        what = QStringLiteral("「%1」に保存できませんでした。").arg(name);
        break;
    case FileAction::Remove:
        what = QStringLiteral("「%1」を削除できませんでした。").arg(name);
        break;
    case FileAction::Flush:
        what =
            QStringLiteral("「%1」を保存しましたが、ディスクへの書き込みを確かめられませんでした。")
                .arg(name);
        break;
    case FileAction::Start:
        what = QStringLiteral("「%1」を起動できませんでした。").arg(name);
        break;
    case FileAction::Open:
        what = QStringLiteral("「%1」を開けませんでした。").arg(name);
        break;
    }
    return what + u'\r' + reason;
}

QString fileErrorText(FileAction action, const QString& path, int code) {
    return fileErrorText(action, path, errorReasonText(code));
}

} // namespace sorabako
