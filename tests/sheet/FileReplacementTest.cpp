#include "sheet/FileReplacement.h"

#include "sheet/FileFailureText.h"
#include "sheet/SheetWriter.h"
#include "support/CurrentFolder.h"
#include "support/FileContents.h"
#include "support/PipeReader.h"
#include "support/RuleTestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace wyrmholt;

namespace {

const QByteArray earlierSheet = "<html>the earlier sheet</html>\r\n";
const QByteArray newSheet = SheetWriter::sheetBytes(Character{});

// The failure text, or an empty text when the write went through.
QString writeFailure(const QString &path, const QByteArray &contents, const FileDataCalls &calls = {})
{
    return failureOf([&] { replaceFileContents(path, contents, calls); }).value_or(QString());
}

struct stat statusOf(const QString &path, bool followLinks = true)
{
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0)
        status.st_mode = 0;
    return status;
}

mode_t permissionsOf(const QString &path)
{
    return statusOf(path).st_mode & 07777;
}

bool changeMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool makeLink(const QString &linkText, const QString &linkPath)
{
    return ::symlink(QFile::encodeName(linkText).constData(), QFile::encodeName(linkPath).constData()) == 0;
}

QByteArray linkText(const QString &path)
{
    QByteArray text(4096, '\0');
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), text.data(), size_t(text.size()));
    return text.left(length < 0 ? 0 : length);
}

class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : m_saved(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_saved); }

private:
    mode_t m_saved;
};

// A disk that reports `error` at one call: at write once `room` bytes are
// written, or at fsync, or at close.
enum class FailingCall { Write, Fsync, Close };

FileDataCalls diskThatFails(FailingCall call, int error, size_t room)
{
    auto left = std::make_shared<size_t>(room);
    FileDataCalls calls;
    if (call == FailingCall::Write) {
        calls.write = [left, error](int fd, const void *data, size_t size) -> ssize_t {
            if (*left == 0) {
                errno = error;
                return -1;
            }
            const ssize_t written = ::write(fd, data, std::min(size, *left));
            if (written > 0)
                *left -= size_t(written);
            return written;
        };
    } else if (call == FailingCall::Fsync) {
        calls.fsync = [error](int) {
            errno = error;
            return -1;
        };
    } else {
        calls.close = [error](int fd) {
            ::close(fd);
            errno = error;
            return -1;
        };
    }
    return calls;
}

// A folder in which no new file can be made, for the reason `error`.
FileDataCalls folderThatRefuses(int error)
{
    FileDataCalls calls;
    calls.makeTemporary = [error](char *, int) {
        errno = error;
        return -1;
    };
    return calls;
}

// A folder that makes the new file but refuses, for the reason `error`, to
// rename it over the target.
FileDataCalls renameThatFails(int error)
{
    FileDataCalls calls;
    calls.rename = [error](const char *, const char *) {
        errno = error;
        return -1;
    };
    return calls;
}

ino_t inodeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Where a save goes: a new file renamed over the earlier sheet, the earlier
// sheet itself when the folder refuses a new file or the rename, or a pipe.
enum class Way { NewFile, InPlace, InPlaceAfterRename, Pipe };

// Every call the writing made, by name, and what it asked.
struct CallLog {
    QStringList calls;
    QByteArray temporaryTemplate;
    QByteArray openedFolder;
    int folder = -1;
    off_t reservedOffset = -1;
    off_t reservedLength = -1;
};

// The system's calls, each recorded as it is made, except that those named in
// `failing` fail with the error given there instead; a close closes first, so
// that no descriptor is left behind.
FileDataCalls recordedCalls(const std::shared_ptr<CallLog> &log, const QMap<QString, int> &failing = {})
{
    const auto fails = [log, failing](const QString &call) {
        log->calls << call;
        if (!failing.contains(call))
            return false;
        errno = failing.value(call);
        return true;
    };
    FileDataCalls calls;
    calls.makeTemporary = [log, fails](char *pathTemplate, int flags) {
        log->temporaryTemplate = pathTemplate;
        return fails(QStringLiteral("make temporary")) ? -1 : ::mkostemp(pathTemplate, flags);
    };
    calls.reserve = [log, fails](int fd, off_t offset, off_t length) {
        log->reservedOffset = offset;
        log->reservedLength = length;
        return fails(QStringLiteral("reserve")) ? errno : ::posix_fallocate(fd, offset, length);
    };
    calls.write = [fails](int fd, const void *data, size_t size) -> ssize_t {
        return fails(QStringLiteral("write")) ? -1 : ::write(fd, data, size);
    };
    calls.truncate = [fails](int fd, off_t length) {
        return fails(QStringLiteral("truncate")) ? -1 : ::ftruncate(fd, length);
    };
    calls.fsync = [log, fails](int fd) {
        return fails(fd == log->folder ? QStringLiteral("flush folder") : QStringLiteral("flush file")) ? -1
                                                                                                        : ::fsync(fd);
    };
    calls.close = [log, fails](int fd) {
        const QString call = fd == log->folder ? QStringLiteral("close folder") : QStringLiteral("close file");
        const int closed = ::close(fd);
        return fails(call) ? -1 : closed;
    };
    calls.rename = [fails](const char *from, const char *to) {
        return fails(QStringLiteral("rename")) ? -1 : ::rename(from, to);
    };
    calls.openFolder = [log, fails](const char *path) {
        log->openedFolder = path;
        if (fails(QStringLiteral("open folder")))
            return -1;
        log->folder = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return log->folder;
    };
    return calls;
}

// A target for each way in a fresh folder: an earlier sheet, which the folder
// refuses to replace for the in-place ways, or a pipe with a reader that takes
// everything.
class WayTarget {
public:
    explicit WayTarget(Way way) : m_way(way), m_path(m_dir.filePath(QStringLiteral("character.htm")))
    {
        if (way == Way::Pipe) {
            m_ready = ::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0;
            m_reader = std::make_unique<PipeReader>(m_path, PipeReader::Manner::Whole);
            m_ready = m_ready && m_reader->isOpen();
        } else {
            m_ready = writeBytes(m_path, earlierSheet);
        }
    }

    bool isReady() const { return m_ready; }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    // The failing calls, and for the in-place ways the folder's refusal.
    QMap<QString, int> failing(QMap<QString, int> calls) const
    {
        if (m_way == Way::InPlace)
            calls.insert(QStringLiteral("make temporary"), EACCES);
        if (m_way == Way::InPlaceAfterRename)
            calls.insert(QStringLiteral("rename"), EPERM);
        return calls;
    }

    // What the target holds afterwards: the file's bytes, or what the
    // reader got.
    QByteArray contents() { return m_reader ? m_reader->received() : fileBytes(m_path); }

private:
    Way m_way;
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<PipeReader> m_reader;
    bool m_ready = false;
};

// Saves a fresh character to path in the helper program, as "nobody" when
// asked and the tests run as root. False, with the helper stopped, when the
// save has not ended within 30 s.
bool saveInHelper(QProcess &save, const QString &helper, const QString &path, bool asAnotherUser)
{
    if (asAnotherUser && ::geteuid() == 0)
        save.start(QStringLiteral("setpriv"),
                   {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                    helper, path});
    else
        save.start(helper, {path});
    if (save.waitForFinished())
        return true;
    save.kill();
    save.waitForFinished();
    return false;
}

// How often the no-op handler of an interrupting signal ran.
std::atomic<int> interruptions = 0;

extern "C" void countInterruption(int)
{
    ++interruptions;
}

} // namespace

Q_DECLARE_METATYPE(FailingCall)
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(PipeReader::Manner)

class FileReplacementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failureText_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("EACCES") << EACCES << "File access denied";
        QTest::newRow("EPERM") << EPERM << "File access denied";
        QTest::newRow("EROFS") << EROFS << "File access denied";
        QTest::newRow("EISDIR") << EISDIR << "File access denied";
        QTest::newRow("ETXTBSY") << ETXTBSY << "File access denied";
        QTest::newRow("ENOENT") << ENOENT << "Invalid filename";
        QTest::newRow("ENOTDIR") << ENOTDIR << "Invalid filename";
        QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << "Invalid filename";
        QTest::newRow("ELOOP") << ELOOP << "Invalid filename";
        QTest::newRow("EMFILE") << EMFILE << "Too many open files";
        QTest::newRow("ENFILE") << ENFILE << "Too many open files";
        QTest::newRow("ENOSPC") << ENOSPC << "I/O error 112";
        QTest::newRow("EDQUOT") << EDQUOT << "I/O error 112";
        // Numbers that happen to equal the old codes 3, 4 and 5 keep their own.
        QTest::newRow("ESRCH") << ESRCH << "I/O error 3";
        QTest::newRow("EINTR") << EINTR << "I/O error 4";
        QTest::newRow("EIO") << EIO << "I/O error 5";
        QTest::newRow("EFBIG") << EFBIG << "I/O error 27";
        QTest::newRow("EBUSY") << EBUSY << "I/O error 16";
    }
    void failureText()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(fileFailureText(error), text);
    }

    // As at the program's start: a reader that leaves makes the write fail
    // with EPIPE instead of ending the process. Here, where Qt Test's handler
    // of fatal signals, SIGPIPE among them, is already in place.
    void initTestCase() { std::signal(SIGPIPE, SIG_IGN); }

    // Each way makes its calls in this order: the new file's bytes reach the
    // disk before the rename, and the rename before the save is done.
    void callOrder_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("new file") << Way::NewFile
                                  << QStringList{"make temporary", "write",       "flush file",   "close file",
                                                 "rename",         "open folder", "flush folder", "close folder"};
        QTest::newRow("in place") << Way::InPlace << QStringList{"make temporary", "reserve",    "write",
                                                                 "truncate",       "flush file", "close file"};
        QTest::newRow("in place after a refused rename")
            << Way::InPlaceAfterRename
            << QStringList{"make temporary", "write", "flush file", "close file", "rename",
                           "reserve",        "write", "truncate",   "flush file", "close file"};
        QTest::newRow("pipe") << Way::Pipe << QStringList{"write", "flush file", "close file"};
    }
    void callOrder()
    {
        QFETCH(Way, way);
        QFETCH(QStringList, calls);
        WayTarget target(way);
        QVERIFY(target.isReady());
        const auto log = std::make_shared<CallLog>();

        QCOMPARE(writeFailure(target.path(), newSheet, recordedCalls(log, target.failing({}))), QString());
        QCOMPARE(log->calls, calls);
        QCOMPARE(target.contents(), newSheet);
        if (way == Way::NewFile)
            QCOMPARE(log->openedFolder, QFile::encodeName(target.folder()));
        if (way == Way::InPlace || way == Way::InPlaceAfterRename) {
            QCOMPARE(log->reservedOffset, off_t(0));
            QCOMPARE(log->reservedLength, off_t(newSheet.size()));
        }
    }

    // A failure at any call is reported with its own text, and nothing but
    // closing follows it. Up to the rename the earlier sheet stays; after it,
    // the new sheet is in place but was not known to be safe, which a failed
    // flush of the folder says.
    void failureAtEachCall_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("left");
        const QByteArray unknown;
        QTest::newRow("new file, write") << Way::NewFile << "write" << ENOSPC << "I/O error 112" << earlierSheet;
        QTest::newRow("new file, flush") << Way::NewFile << "flush file" << EIO << "I/O error 5" << earlierSheet;
        QTest::newRow("new file, close") << Way::NewFile << "close file" << EDQUOT << "I/O error 112" << earlierSheet;
        QTest::newRow("new file, rename") << Way::NewFile << "rename" << EBUSY << "I/O error 16" << earlierSheet;
        QTest::newRow("new file, folder not readable")
            << Way::NewFile << "open folder" << EACCES << "File access denied" << newSheet;
        QTest::newRow("new file, no descriptor for the folder")
            << Way::NewFile << "open folder" << EMFILE << "Too many open files" << newSheet;
        QTest::newRow("new file, folder flush") << Way::NewFile << "flush folder" << EIO << "I/O error 5" << newSheet;
        QTest::newRow("new file, folder close") << Way::NewFile << "close folder" << EIO << "I/O error 5" << newSheet;
        QTest::newRow("new file, a file system that cannot flush a folder")
            << Way::NewFile << "flush folder" << EINVAL << "" << newSheet;
        QTest::newRow("in place, write") << Way::InPlace << "write" << ENOSPC << "I/O error 112" << unknown;
        QTest::newRow("in place, cut") << Way::InPlace << "truncate" << EIO << "I/O error 5" << unknown;
        QTest::newRow("in place, flush") << Way::InPlace << "flush file" << EIO << "I/O error 5" << newSheet;
        QTest::newRow("in place, close") << Way::InPlace << "close file" << EIO << "I/O error 5" << newSheet;
        QTest::newRow("pipe, write") << Way::Pipe << "write" << EIO << "I/O error 5" << QByteArray("");
        QTest::newRow("pipe, flush") << Way::Pipe << "flush file" << EIO << "I/O error 5" << newSheet;
        QTest::newRow("pipe, close") << Way::Pipe << "close file" << EIO << "I/O error 5" << newSheet;
    }
    void failureAtEachCall()
    {
        QFETCH(Way, way);
        QFETCH(QString, call);
        QFETCH(int, error);
        QFETCH(QString, text);
        QFETCH(QByteArray, left);
        WayTarget target(way);
        QVERIFY(target.isReady());
        const auto log = std::make_shared<CallLog>();

        QCOMPARE(writeFailure(target.path(), newSheet, recordedCalls(log, target.failing({{call, error}}))), text);
        QVERIFY(log->calls.contains(call));
        if (!text.isEmpty()) {
            for (const QString &after : log->calls.mid(log->calls.indexOf(call) + 1))
                QVERIFY2(after.startsWith(u"close "), qPrintable(after));
        }
        if (!left.isNull())
            QCOMPARE(target.contents(), left);
        QCOMPARE(folderEntries(target.folder()), QStringList{QStringLiteral("character.htm")});
    }

    // However little each write takes, the sheet arrives whole, its last
    // byte included.
    void writesThatTakeLittleComplete_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<int>("bytesPerCall");
        QTest::addColumn<bool>("interrupted");
        QTest::newRow("new file, 7 bytes a call, every other one interrupted") << Way::NewFile << 7 << true;
        QTest::newRow("new file, one byte a call") << Way::NewFile << 1 << false;
        QTest::newRow("in place, one byte a call") << Way::InPlace << 1 << false;
        QTest::newRow("pipe, one byte a call") << Way::Pipe << 1 << false;
    }
    void writesThatTakeLittleComplete()
    {
        QFETCH(Way, way);
        QFETCH(int, bytesPerCall);
        QFETCH(bool, interrupted);
        WayTarget target(way);
        QVERIFY(target.isReady());
        const auto log = std::make_shared<CallLog>();
        FileDataCalls calls = recordedCalls(log, target.failing({}));
        // What went through the small writes: every call, those that took
        // bytes and those interrupted, and the bytes taken.
        struct Writes {
            int calls = 0;
            int tookBytes = 0;
            int interrupted = 0;
            QByteArray taken;
        };
        const auto writes = std::make_shared<Writes>();
        calls.write = [=](int fd, const void *data, size_t size) -> ssize_t {
            ++writes->calls;
            if (interrupted && writes->calls % 2 == 0) {
                ++writes->interrupted;
                errno = EINTR;
                return -1;
            }
            const ssize_t written = ::write(fd, data, std::min(size, size_t(bytesPerCall)));
            if (written > 0) {
                ++writes->tookBytes;
                writes->taken.append(static_cast<const char *>(data), written);
            }
            return written;
        };

        QCOMPARE(writeFailure(target.path(), newSheet, calls), QString());
        QCOMPARE(target.contents(), newSheet);
        // Every byte went through the small writes: one call at least for
        // each bytesPerCall of the sheet, and, where every other call is
        // interrupted, an interrupted one between each two of them.
        QCOMPARE(writes->taken, newSheet);
        const int least = int((newSheet.size() + bytesPerCall - 1) / bytesPerCall);
        QVERIFY2(writes->tookBytes >= least,
                 qPrintable(QStringLiteral("%1 calls took bytes, fewer than %2").arg(writes->tookBytes).arg(least)));
        if (interrupted)
            QVERIFY2(writes->interrupted >= least - 1,
                     qPrintable(QStringLiteral("%1 calls were interrupted, fewer than %2")
                                    .arg(writes->interrupted)
                                    .arg(least - 1)));
    }

    // A write that takes nothing and reports no failure leaves errno as an
    // earlier call set it; the save fails with a code of its own instead.
    void writeThatTakesNothing_data()
    {
        QTest::addColumn<Way>("way");
        QTest::newRow("new file") << Way::NewFile;
        QTest::newRow("in place") << Way::InPlace;
        QTest::newRow("pipe") << Way::Pipe;
    }
    void writeThatTakesNothing()
    {
        QFETCH(Way, way);
        WayTarget target(way);
        QVERIFY(target.isReady());
        const auto log = std::make_shared<CallLog>();
        FileDataCalls calls = recordedCalls(log, target.failing({}));
        calls.write = [](int, const void *, size_t) -> ssize_t {
            errno = ENOSPC;
            return 0;
        };

        QCOMPARE(writeFailure(target.path(), newSheet, calls), QStringLiteral("I/O error 5"));
        if (way == Way::NewFile)
            QCOMPARE(target.contents(), earlierSheet);
    }

    // A bare name is a file of the current folder: the new file is made and
    // the folder flushed there, whatever else may be written to.
    void bareNameStaysInTheCurrentFolder()
    {
        CurrentTemporaryFolder folder;
        QVERIFY(folder.isReady());
        const auto log = std::make_shared<CallLog>();

        QCOMPARE(writeFailure(QStringLiteral("character.htm"), newSheet, recordedCalls(log)), QString());
        QVERIFY2(log->temporaryTemplate.startsWith("./.wyrmholt-"), log->temporaryTemplate.constData());
        QCOMPARE(log->openedFolder, QByteArrayLiteral("."));
        QCOMPARE(fileBytes(folder.filePath(QStringLiteral("character.htm"))), newSheet);
        QCOMPARE(folderEntries(folder.path()), QStringList{QStringLiteral("character.htm")});
    }

    void unusablePath_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing folder") << "missing/character.htm"
                                        << "Invalid filename";
        QTest::newRow("folder as target") << "folder"
                                          << "File access denied";
        QTest::newRow("folder through a link") << "link-to-folder"
                                               << "File access denied";
        QTest::newRow("path through a file") << "file.htm/character.htm"
                                             << "Invalid filename";
        QTest::newRow("name too long") << QString(300, u'n') << "Invalid filename";
        QTest::newRow("loop of links") << "loop-a"
                                       << "Invalid filename";
        QTest::newRow("link into a missing folder") << "link-to-missing"
                                                    << "Invalid filename";
    }
    void unusablePath()
    {
        QFETCH(QString, relativePath);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("file.htm")), earlierSheet));
        QVERIFY(makeLink(QStringLiteral("folder"), dir.filePath(QStringLiteral("link-to-folder"))));
        QVERIFY(makeLink(QStringLiteral("loop-b"), dir.filePath(QStringLiteral("loop-a"))));
        QVERIFY(makeLink(QStringLiteral("loop-a"), dir.filePath(QStringLiteral("loop-b"))));
        QVERIFY(makeLink(QStringLiteral("missing/character.htm"), dir.filePath(QStringLiteral("link-to-missing"))));
        const QStringList before = folderEntries(dir.path());

        QCOMPARE(writeFailure(dir.filePath(relativePath), newSheet), text);
        QCOMPARE(folderEntries(dir.path()), before);
        QVERIFY(folderEntries(dir.filePath(QStringLiteral("folder"))).isEmpty());
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("file.htm"))), earlierSheet);
    }

    // A disk that fills up at any step leaves the earlier sheet as it was, or
    // no file at all, and never a temporary file.
    void failingDisk_data()
    {
        QTest::addColumn<FailingCall>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("room");
        QTest::addColumn<bool>("earlierFile");
        QTest::addColumn<QString>("text");
        for (bool earlier : {true, false}) {
            const char *suffix = earlier ? "over an earlier sheet" : "as a new file";
            QTest::addRow("full at the first write, %s", suffix)
                << FailingCall::Write << ENOSPC << 0 << earlier << "I/O error 112";
            QTest::addRow("full after a short write, %s", suffix)
                << FailingCall::Write << ENOSPC << 100 << earlier << "I/O error 112";
            QTest::addRow("quota at fsync, %s", suffix)
                << FailingCall::Fsync << EDQUOT << 0 << earlier << "I/O error 112";
            QTest::addRow("full at close, %s", suffix)
                << FailingCall::Close << ENOSPC << 0 << earlier << "I/O error 112";
            QTest::addRow("device error at fsync, %s", suffix)
                << FailingCall::Fsync << EIO << 0 << earlier << "I/O error 5";
        }
    }
    void failingDisk()
    {
        QFETCH(FailingCall, call);
        QFETCH(int, error);
        QFETCH(int, room);
        QFETCH(bool, earlierFile);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        if (earlierFile)
            QVERIFY(writeBytes(path, earlierSheet));

        QCOMPARE(writeFailure(path, newSheet, diskThatFails(call, error, size_t(room))), text);
        if (earlierFile) {
            QCOMPARE(fileBytes(path), earlierSheet);
            QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("character.htm")});
        } else {
            QVERIFY(folderEntries(dir.path()).isEmpty());
        }
    }

    // A failure to make the new file, other than a refusal for lack of
    // permission, or a failure to reserve room for writing in place after
    // such a refusal: the earlier sheet stays byte for byte, nothing written.
    void failureBeforeTheSheetIsTouched_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("no free inode") << false << ENOSPC << "I/O error 112";
        QTest::newRow("quota") << false << EDQUOT << "I/O error 112";
        QTest::newRow("open-files limit of the process") << false << EMFILE << "Too many open files";
        QTest::newRow("open-files limit of the system") << false << ENFILE << "Too many open files";
        QTest::newRow("device error") << false << EIO << "I/O error 5";
        QTest::newRow("read-only file system") << false << EROFS << "File access denied";
        QTest::newRow("in place, disk full") << true << ENOSPC << "I/O error 112";
        QTest::newRow("in place, quota") << true << EDQUOT << "I/O error 112";
        QTest::newRow("in place, file-size limit") << true << EFBIG << "I/O error 27";
    }
    void failureBeforeTheSheetIsTouched()
    {
        QFETCH(bool, inPlace);
        QFETCH(int, error);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        QVERIFY(writeBytes(path, earlierSheet));
        FileDataCalls calls = folderThatRefuses(inPlace ? EACCES : error);
        if (inPlace)
            calls.reserve = [error](int, off_t, off_t) { return error; };
        bool written = false;
        calls.write = [&written](int fd, const void *data, size_t size) {
            written = true;
            return ::write(fd, data, size);
        };

        QCOMPARE(writeFailure(path, newSheet, calls), text);
        QVERIFY(!written);
        QCOMPARE(fileBytes(path), earlierSheet);
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("character.htm")});
    }

    // Written in place, the sheet is exactly the new one, whatever length the
    // earlier one had.
    void inPlaceWriteGivesExactlyTheNewSheet_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QByteArray>("earlier");
        QTest::newRow("shorter earlier sheet") << EACCES << earlierSheet;
        QTest::newRow("longer earlier sheet") << EPERM << QByteArray(newSheet.size() * 3, 'x');
        QTest::newRow("empty earlier sheet") << EACCES << QByteArray();
    }
    void inPlaceWriteGivesExactlyTheNewSheet()
    {
        QFETCH(int, refusal);
        QFETCH(QByteArray, earlier);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        QVERIFY(writeBytes(path, earlier));
        const ino_t before = inodeOf(path);

        QCOMPARE(writeFailure(path, newSheet, folderThatRefuses(refusal)), QString());
        QCOMPARE(fileBytes(path), newSheet);
        QCOMPARE(inodeOf(path), before);
    }

    // A real limit from the kernel: the write fails with EFBIG part-way.
    void fileSizeLimitKeepsEarlierSheet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        QVERIFY(writeBytes(path, earlierSheet));

        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 64;
        const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString text = writeFailure(path, newSheet);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);

        QCOMPARE(text, QStringLiteral("I/O error 27"));
        QCOMPARE(fileBytes(path), earlierSheet);
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("character.htm")});
    }

    void replacedFileKeepsPermissions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("owner only") << 0600;
        QTest::newRow("group reads") << 0640;
        QTest::newRow("everyone writes") << 0666;
        QTest::newRow("executable") << 0755;
        QTest::newRow("set-group-ID") << 02664;
        QTest::newRow("sticky") << 01664;
    }
    void replacedFileKeepsPermissions()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        QVERIFY(writeBytes(path, earlierSheet));
        QVERIFY(changeMode(path, mode_t(mode)));
        const UmaskScope maskScope{077};

        QCOMPARE(writeFailure(path, newSheet), QString());
        QCOMPARE(fileBytes(path), newSheet);
        QCOMPARE(permissionsOf(path), mode_t(mode));
    }

    void newFileGetsUsualPermissions_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        QTest::newRow("umask 022") << 022 << 0644;
        QTest::newRow("umask 077") << 077 << 0600;
        QTest::newRow("umask 002") << 002 << 0664;
    }
    void newFileGetsUsualPermissions()
    {
        QFETCH(int, mask);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        const UmaskScope maskScope{mode_t(mask)};

        QCOMPARE(writeFailure(path, newSheet), QString());
        QCOMPARE(permissionsOf(path), mode_t(mode));
    }

    // The link stays a link, unchanged, and the file it ends at gets the sheet.
    void linkedTargetIsReplaced_data()
    {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("relative link into another folder") << QStringList{"../sheets/character.htm"} << true;
        QTest::newRow("chain of links") << QStringList{"second-link", "../sheets/character.htm"} << true;
        QTest::newRow("dangling link") << QStringList{"../sheets/character.htm"} << false;
    }
    void linkedTargetIsReplaced()
    {
        QFETCH(QStringList, links);
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("links")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sheets")));
        const QString target = dir.filePath(QStringLiteral("sheets/character.htm"));
        if (targetExists)
            QVERIFY(writeBytes(target, earlierSheet));
        const QString link = dir.filePath(QStringLiteral("links/first-link"));
        QVERIFY(makeLink(links.first(), link));
        if (links.size() > 1)
            QVERIFY(makeLink(links.last(), dir.filePath(QStringLiteral("links/second-link"))));

        QCOMPARE(writeFailure(link, newSheet), QString());
        QCOMPARE(fileBytes(target), newSheet);
        QVERIFY(S_ISLNK(statusOf(link, false).st_mode));
        QCOMPARE(linkText(link), QFile::encodeName(links.first()));
        QCOMPARE(folderEntries(dir.filePath(QStringLiteral("sheets"))), QStringList{QStringLiteral("character.htm")});
        QCOMPARE(folderEntries(dir.filePath(QStringLiteral("links"))).size(), links.size());
    }

    // Renaming would swap a pipe or a device for a plain file; they are
    // written to instead, and a reader gets the whole sheet however little
    // of it the pipe holds at a time and however slowly it reads. A reader
    // that holds the pipe and takes nothing fails the save after the stall
    // limit (shortened here), one that leaves fails it at once; either way
    // the program goes on.
    void pipeIsWrittenToNotReplaced_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<PipeReader::Manner>("manner");
        QTest::addColumn<int>("stallLimit");
        QTest::addColumn<QString>("text");
        QByteArray large(4 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < large.size(); ++i)
            large[i] = char(i % 251);
        const int usual = int(FileDataCalls{}.stallLimit.count());
        QTest::newRow("sheet that fits in the pipe") << newSheet << PipeReader::Manner::Whole << usual << "";
        QTest::newRow("sheet larger than the pipe holds") << large << PipeReader::Manner::Whole << usual << "";
        QTest::newRow("reader that reads slowly") << large.left(256 << 10) << PipeReader::Manner::Slowly << usual << "";
        // Each page it takes renews the limit: the whole write takes several times as long.
        QTest::newRow("reader that reads slowly, for longer than the stall limit")
            << large.left(512 << 10) << PipeReader::Manner::Slowly << 300 << "";
        QTest::newRow("reader that never reads") << large << PipeReader::Manner::Never << 1000 << "I/O error 11";
        QTest::newRow("reader that leaves early")
            << large << PipeReader::Manner::LeavesEarly << usual << "I/O error 32";
    }
    void pipeIsWrittenToNotReplaced()
    {
        QFETCH(QByteArray, contents);
        QFETCH(PipeReader::Manner, manner);
        QFETCH(int, stallLimit);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        PipeReader reader(path, manner);
        QVERIFY(reader.isOpen());
        FileDataCalls calls;
        calls.stallLimit = std::chrono::milliseconds(stallLimit);

        QElapsedTimer timer;
        timer.start();
        QCOMPARE(writeFailure(path, contents, calls), text);
        const qint64 elapsed = timer.elapsed();
        // A reader that never reads fails the write at the limit, not later.
        if (manner == PipeReader::Manner::Never)
            QVERIFY2(elapsed >= stallLimit && elapsed < stallLimit + 400,
                     qPrintable(QStringLiteral("failed after %1 ms").arg(elapsed)));
        const QByteArray received = reader.received();
        if (manner == PipeReader::Manner::LeavesEarly)
            QCOMPARE(received, contents.left(PipeReader::takenBeforeLeaving));
        else if (manner != PipeReader::Manner::Never)
            QCOMPARE(received, contents);
        QVERIFY(S_ISFIFO(statusOf(path).st_mode));
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("pipe")});
    }

    // A signal that interrupts the wait for a stalled pipe (its handler set
    // without SA_RESTART, as a program's may be) only makes the write look
    // again: the reader, back after a pause, gets the whole sheet. The stop
    // descriptor turning readable gives the write up at once instead.
    void signalDuringAStalledWrite_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGUSR1, caught without SA_RESTART") << SIGUSR1;
        QTest::newRow("SIGCHLD, caught without SA_RESTART") << SIGCHLD;
        QTest::newRow("the stop descriptor readable") << 0;
    }
    void signalDuringAStalledWrite()
    {
        QFETCH(int, signal);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        PipeReader reader(path, PipeReader::Manner::AfterPause);
        QVERIFY(reader.isOpen());
        const QByteArray contents(256 << 10, 'x');
        int stop[2];
        QCOMPARE(::pipe2(stop, O_CLOEXEC), 0);
        FileDataCalls calls;
        calls.stopDescriptor = stop[0];
        struct sigaction counting {};
        counting.sa_handler = countInterruption;
        sigemptyset(&counting.sa_mask);
        struct sigaction saved {};
        if (signal != 0)
            QCOMPARE(::sigaction(signal, &counting, &saved), 0);
        interruptions = 0;
        const pthread_t writer = ::pthread_self();
        std::thread interrupter([&] {
            for (int time = 0; time < 3; ++time) {
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                if (signal != 0)
                    ::pthread_kill(writer, signal);
                else [[maybe_unused]]
                    const ssize_t written = ::write(stop[1], "", 1);
            }
        });

        QElapsedTimer timer;
        timer.start();
        bool stopped = false;
        std::optional<QString> failure;
        try {
            failure = failureOf([&] { replaceFileContents(path, contents, calls); });
        } catch (const StopRequested &) {
            stopped = true;
        }
        const qint64 elapsed = timer.elapsed();
        interrupter.join();
        if (signal != 0)
            ::sigaction(signal, &saved, nullptr);
        ::close(stop[0]);
        ::close(stop[1]);
        const QByteArray received = reader.received();

        if (signal == 0) {
            QVERIFY(stopped);
            QVERIFY2(elapsed < PipeReader::pause.count(), qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
            QVERIFY(received.size() < contents.size());
        } else {
            QVERIFY(!stopped);
            QCOMPARE(failure, std::nullopt);
            QCOMPARE(received, contents);
            QVERIFY(interruptions >= 1);
        }
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("pipe")});
    }

    // A sheet at the top of the tree: its new file is made beside it and the
    // folder flushed is "/" itself. The calls lead to a private folder, so
    // that nothing is written at the top.
    void sheetAtTheTop()
    {
        const QByteArray target = "/wyrmholt-sheet-at-the-top.htm";
        struct stat status {};
        if (::lstat(target.constData(), &status) == 0)
            QSKIP("a file of that name is there already");
        QTemporaryDir dir;
        const QByteArray inside = QFile::encodeName(dir.path());
        QByteArray temporaryTemplate, temporaryMade, renamedFrom, renamedTo, openedFolder;
        FileDataCalls calls;
        calls.makeTemporary = [&](char *pathTemplate, int flags) {
            temporaryTemplate = pathTemplate;
            temporaryMade = inside + "/.wyrmholt-XXXXXX";
            const int fd = ::mkostemp(temporaryMade.data(), flags);
            // The name made, in the template given, as mkostemp would leave it.
            std::memcpy(pathTemplate + std::strlen(pathTemplate) - 6,
                        temporaryMade.constData() + temporaryMade.size() - 6, 6);
            return fd;
        };
        calls.rename = [&](const char *from, const char *to) {
            renamedFrom = from;
            renamedTo = to;
            return ::rename(temporaryMade.constData(), (inside + "/sheet.htm").constData());
        };
        calls.openFolder = [&](const char *path) {
            openedFolder = path;
            return ::open(inside.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        };

        QCOMPARE(failureOf([&] { replaceFileContents(target, newSheet, calls); }), std::nullopt);
        QCOMPARE(temporaryTemplate, QByteArrayLiteral("/.wyrmholt-XXXXXX"));
        QCOMPARE(renamedFrom, "/.wyrmholt-" + temporaryMade.right(6));
        QCOMPARE(renamedTo, target);
        QCOMPARE(openedFolder, QByteArrayLiteral("/"));
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("sheet.htm"))), newSheet);
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("sheet.htm")});
    }

    // A name given in bytes that are not UTF-8 is the file written, never the
    // look-alike that decoding them with replacement characters names.
    void nameInBytesIsWrittenAsGiven()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        const QByteArray lookAlike = folder + "/sheet-\xef\xbf\xbd.htm";
        QVERIFY(writeBytes(QFile::decodeName(lookAlike), earlierSheet));
        const QByteArray latin1 = folder + "/sheet-\xe9.htm";

        QCOMPARE(failureOf([&] { replaceFileContents(latin1, newSheet); }), std::nullopt);
        QCOMPARE(fileBytes(QFile::decodeName(lookAlike)), earlierSheet);
        QFile written;
        const int fd = ::open(latin1.constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0 && written.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(written.readAll(), newSheet);
        QCOMPARE(folderEntryBytes(folder), (QByteArrayList{"sheet-\xe9.htm", "sheet-\xef\xbf\xbd.htm"}));
    }

    // Opening a pipe for writing would wait until someone reads it, holding
    // the window; it fails at once with the system's code instead. The save
    // runs in the helper, so that a wait cannot hold the tests.
    void pipeWithoutReaderFailsAtOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.htm"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

        QProcess save;
        QVERIFY2(saveInHelper(save, QStringLiteral(SAVE_HELPER), path, false), "the save waits for a reader");
        QCOMPARE(QString::fromUtf8(save.readAllStandardOutput()), QStringLiteral("I/O error 6"));
        QCOMPARE(save.exitCode(), 1);
        QVERIFY(S_ISFIFO(statusOf(path).st_mode));
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("sheet.htm")});
    }

    // A folder may let the new file be made and still refuse the rename over
    // the target, as a sticky folder does with another user's file. A target
    // that may be written is then written in place, after the new file is
    // removed and room is reserved; anything else keeps the earlier sheet.
    void refusedRename_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("earlierFile");
        QTest::addColumn<int>("reserveError");
        QTest::addColumn<QString>("text");
        QTest::newRow("EPERM, written in place") << EPERM << true << 0 << "";
        QTest::newRow("EACCES, written in place") << EACCES << true << 0 << "";
        QTest::newRow("EPERM, no room in place") << EPERM << true << ENOSPC << "I/O error 112";
        QTest::newRow("EPERM, no earlier sheet") << EPERM << false << 0 << "File access denied";
        QTest::newRow("other failure") << EBUSY << true << 0 << "I/O error 16";
    }
    void refusedRename()
    {
        QFETCH(int, error);
        QFETCH(bool, earlierFile);
        QFETCH(int, reserveError);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("character.htm"));
        if (earlierFile)
            QVERIFY(writeBytes(path, earlierSheet));
        const ino_t before = inodeOf(path);
        FileDataCalls calls = renameThatFails(error);
        QStringList entriesAtReserve;
        calls.reserve = [&](int fd, off_t offset, off_t length) {
            entriesAtReserve = folderEntries(dir.path());
            return reserveError != 0 ? reserveError : ::posix_fallocate(fd, offset, length);
        };

        QCOMPARE(writeFailure(path, newSheet, calls), text);
        if (!earlierFile) {
            QVERIFY(folderEntries(dir.path()).isEmpty());
            return;
        }
        const bool writtenInPlace = text.isEmpty();
        QCOMPARE(fileBytes(path), writtenInPlace ? newSheet : earlierSheet);
        QCOMPARE(inodeOf(path), before);
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("character.htm")});
        if (reserveError != 0 || writtenInPlace)
            QCOMPARE(entriesAtReserve, QStringList{QStringLiteral("character.htm")});
    }

    // File permissions bind only a user other than root, so these cases run
    // the save in a helper as "nobody" when the tests run as root.
    void permissionsOfAnotherUser_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("sameFile");
        QTest::newRow("read-only file is refused") << 0777 << 0444 << "File access denied" << earlierSheet << true;
        QTest::newRow("no new file in a read-only folder")
            << 0555 << 0 << "File access denied" << QByteArray() << false;
        QTest::newRow("writable file in a read-only folder is written in place")
            << 0555 << 0666 << "" << newSheet << true;
        QTest::newRow("writable file in a writable folder is replaced") << 0777 << 0666 << "" << newSheet << false;
        QTest::newRow("writable file in a sticky folder is written in place")
            << 01777 << 0666 << "" << newSheet << true;
    }
    void permissionsOfAnotherUser()
    {
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        QFETCH(QString, text);
        QFETCH(QByteArray, contents);
        QFETCH(bool, sameFile);
        if ((folderMode & S_ISVTX) != 0 && ::geteuid() != 0)
            QSKIP("a sticky folder binds only a user who owns neither it nor the file");
        // Under /tmp, which every user can pass through.
        QTemporaryDir dir(QStringLiteral("/tmp/wyrmholt-sheet-XXXXXX"));
        QVERIFY(dir.isValid());
        QVERIFY(changeMode(dir.path(), 0755));
        const QString helper = dir.filePath(QStringLiteral("save-helper"));
        QVERIFY(QFile::copy(QStringLiteral(SAVE_HELPER), helper));
        QVERIFY(changeMode(helper, 0755));
        const QString folder = dir.filePath(QStringLiteral("sheets"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sheets")));
        const QString path = folder + QStringLiteral("/character.htm");
        if (fileMode != 0) {
            QVERIFY(writeBytes(path, earlierSheet));
            QVERIFY(changeMode(path, mode_t(fileMode)));
        }
        const ino_t fileBefore = statusOf(path).st_ino;
        QVERIFY(changeMode(folder, mode_t(folderMode)));

        QProcess save;
        const bool ended = saveInHelper(save, helper, path, true);
        QVERIFY(changeMode(folder, 0755));
        QVERIFY2(ended, "the helper did not end");

        QCOMPARE(QString::fromUtf8(save.readAllStandardOutput()), text);
        QCOMPARE(save.exitCode(), text.isEmpty() ? 0 : 1);
        if (contents.isEmpty()) {
            QVERIFY(folderEntries(folder).isEmpty());
            return;
        }
        QCOMPARE(fileBytes(path), contents);
        QCOMPARE(permissionsOf(path), mode_t(fileMode));
        QCOMPARE(statusOf(path).st_ino == fileBefore, sameFile);
        QCOMPARE(folderEntries(folder), QStringList{QStringLiteral("character.htm")});
    }
};

QTEST_GUILESS_MAIN(FileReplacementTest)
#include "FileReplacementTest.moc"
