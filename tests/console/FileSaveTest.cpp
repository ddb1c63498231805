/*
 * Runs saveFile on real files in a fresh temporary folder and checks both the SaveResult and what
 * lstat finds afterward. A save succeeds, fails with an error text, or stops with a question,
 * LinkOfOtherUser or OtherHardLinks, having written nothing; the same call repeated with the
 * matching SaveConsent flag then goes ahead. Replacements must come by rename, with a new inode
 * but the old owner, group and mode, and the link and failure tests also check that no temporary
 * file stayed. Cases that give a file to the second user skip unless run as root.
 */
#include "FileSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using nv::console::SaveConsent;
using nv::console::saveFile;
using nv::console::SaveQuestion;

// nobody:nogroup, the second user a test run as root can hand files to.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

// A file that cannot be read reads as "<missing>", so a vanished file fails the comparison rather
// than matching as empty.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// An ASSERT in a void helper ends only the helper; the calling test goes on.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// lstat describes a link itself, not its target; on failure the expectation fails and a zeroed
// stat comes back.
struct stat lstatOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

class FileSave : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // The folder holds only what the test put there: no temporary file is left behind.
    QStringList entries() const {
        // Hidden and System list dot-named files and fifos too, such as the failure test's "pipe".
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir;
};

// A link is followed only where nobody else could have planted it or chosen its target.
// Otherwise the save asks, and with consent writes at the link's own name.
struct LinkCase {
    const char* name;
    bool sharedFolder; // a sticky folder everyone may write, as /tmp
    bool linkOfOther;  // the link belongs to another user
    bool targetOfOther;
    bool followed;
};

class LinkSave : public FileSave, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkSave, FollowsOnlyTrustedLinks) {
    const LinkCase& c = GetParam();
    // Only giving a file away needs root; the other cases run as any user.
    if ((c.linkOfOther || c.targetOfOther) && ::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file to a second user";
    const QString keep = path(QStringLiteral("keep.txt"));
    const QString notes = path(QStringLiteral("notes.txt"));
    put(keep, "kept");
    ASSERT_TRUE(QFile::link(keep, notes));
    if (c.sharedFolder) {
        // With 01777 everyone may write in the folder and the sticky bit is set, as on /tmp.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    }
    if (c.linkOfOther) {
        // lchown gives away the link itself; its target keeps its owner.
        ASSERT_EQ(::lchown(QFile::encodeName(notes).constData(), kOtherUser, kOtherGroup), 0);
    }
    if (c.targetOfOther) {
        ASSERT_EQ(::chown(QFile::encodeName(keep).constData(), kOtherUser, kOtherGroup), 0);
    }

    nv::console::SaveResult result = saveFile(notes, "document");
    if (c.followed) {
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(bytesOf(keep), QByteArray("document"));
        EXPECT_TRUE(S_ISLNK(lstatOf(notes).st_mode));
    } else {
        // Refused: the question and the link's target come back, and nothing was written through
        // the link.
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.question, SaveQuestion::LinkOfOtherUser);
        EXPECT_EQ(result.linkTarget, keep);
        EXPECT_EQ(bytesOf(keep), QByteArray("kept"));
        EXPECT_TRUE(S_ISLNK(lstatOf(notes).st_mode));

        SaveConsent consent;
        consent.replaceLink = true;
        // With replaceLink the link is replaced by a regular file of the saving user, and the
        // target keeps "kept".
        result = saveFile(notes, "document", consent);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(bytesOf(keep), QByteArray("kept"));
        EXPECT_TRUE(S_ISREG(lstatOf(notes).st_mode));
        EXPECT_EQ(lstatOf(notes).st_uid, ::geteuid());
        EXPECT_EQ(bytesOf(notes), QByteArray("document"));
    }
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("keep.txt"), QStringLiteral("notes.txt")}));
}

// A link is not followed only where the folder is shared and the link or its target belongs to the
// other user; in a folder that is not shared, even the other user's link to the other user's file
// is followed.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkSave,
    ::testing::Values(LinkCase{"OwnLinkInOwnFolder", false, false, false, true},
                      LinkCase{"OwnLinkToOwnFileInSharedFolder", true, false, false, true},
                      LinkCase{"PlantedLinkInSharedFolder", true, true, false, false},
                      LinkCase{"OwnLinkToOthersFileInSharedFolder", true, false, true, false},
                      LinkCase{"AnyLinkInAFolderOnlyTheUserWrites", false, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The new file is the old one's in owner, group and bits, set-id and sticky bits too.
struct ModeCase {
    const char* name;
    mode_t mode;
    bool otherOwner;
};

class ModeSave : public FileSave, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeSave, KeepsOwnerGroupAndBits) {
    const ModeCase& c = GetParam();
    if (c.otherOwner && ::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file to a second user";
    const QString file = path(QStringLiteral("file.txt"));
    put(file, "old");
    const QByteArray name = QFile::encodeName(file);
    // The owner is changed before the mode because a chown may clear set-id bits; this order keeps
    // the bits the case gives.
    if (c.otherOwner) {
        ASSERT_EQ(::chown(name.constData(), kOtherUser, kOtherGroup), 0);
    }
    ASSERT_EQ(::chmod(name.constData(), c.mode), 0);
    const struct stat before = lstatOf(file);

    const nv::console::SaveResult result = saveFile(file, "new");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const struct stat after = lstatOf(file);
    EXPECT_EQ(bytesOf(file), QByteArray("new"));
    EXPECT_NE(after.st_ino, before.st_ino) << "written whole through a rename";
    // The whole st_mode is compared, file type, set-id and sticky bits included.
    EXPECT_EQ(after.st_mode, before.st_mode) << std::oct << after.st_mode;
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeSave,
    ::testing::Values(ModeCase{"Private", 0600, false}, ModeCase{"GroupReadable", 0640, false},
                      ModeCase{"SetUid", 04755, false}, ModeCase{"SetGidOfOwnGroup", 02750, false},
                      ModeCase{"Sticky", 01644, false}, ModeCase{"SetGidOfOtherGroup", 02750, true},
                      ModeCase{"OtherUsersPrivate", 0600, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSave, ANewFileFollowsTheUmask) {
    // umask 027 takes write from the group and everything from others, so 0640 is expected; the
    // old mask is set back before any assertion can end the test.
    const mode_t old = ::umask(027);
    const nv::console::SaveResult result = saveFile(path(QStringLiteral("new.txt")), "x");
    ::umask(old);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(lstatOf(path(QStringLiteral("new.txt"))).st_mode & 07777, mode_t(0640));
}

// A rename gives this name a new file and leaves the other names with the old one: the
// save says so first.
TEST_F(FileSave, AFileWithOtherNamesIsReplacedOnlyWithConsent) {
    const QString file = path(QStringLiteral("a.txt"));
    const QString other = path(QStringLiteral("b.txt"));
    put(file, "old");
    // ::link gives the file a second name; otherLinks counts the names other than the one saved,
    // here 1.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    nv::console::SaveResult result = saveFile(file, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.question, SaveQuestion::OtherHardLinks);
    EXPECT_EQ(result.otherLinks, 1);
    EXPECT_EQ(bytesOf(file), QByteArray("old"));

    SaveConsent consent;
    consent.separateHardLink = true;
    result = saveFile(file, "new", consent);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(bytesOf(file), QByteArray("new"));
    EXPECT_EQ(bytesOf(other), QByteArray("old"));
    // After separateHardLink a.txt is a file of its own with one name, while b.txt keeps the old
    // bytes.
    EXPECT_EQ(lstatOf(file).st_nlink, nlink_t(1));
}

TEST_F(FileSave, FailuresLeaveTheOldFileAndNoTemporaryFile) {
    const QString fifo = path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A fifo is not replaced: the save fails with an error text and the fifo stays.
    nv::console::SaveResult result = saveFile(fifo, "x");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(S_ISFIFO(lstatOf(fifo).st_mode));

    // A missing parent folder is not created, so this save fails too.
    result = saveFile(path(QStringLiteral("missing/folder/x.txt")), "x");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // Only the fifo is left: neither failure left a temporary file.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("pipe")});
}

} // namespace
