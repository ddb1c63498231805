// Speech Dispatcher as an engine, without a server: where it is looked for, its voices as
// modes, the prosody it is given, the SSML with word marks, and what a read-out does when
// there is no server, one that never answers, or a file to write.

#include "CoreApplication.h"

#include "speech/EngineRegistry.h"
#include "speech/SpeechChannel.h"
#include "speech/SpeechdAddress.h"
#include "speech/SpeechdEngine.h"
#include "speech/SpeechdMarkup.h"
#include "speech/SpeechdModes.h"
#include "speech/SpeechdProsody.h"
#include "speech/SpeechdUtterance.h"

#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace nv::speech {
namespace {

// --- where the server listens ---

struct AddressCase {
    // The three environment inputs, each empty when unset, followed by the kind and target that
    // resolve must produce.
    const char* speechdAddress;
    const char* runtimeDir;
    const char* cacheHome;
    SpeechdAddress::Kind kind;
    const char* target;
    // Lets gtest show a case by its environment values instead of raw bytes.
    friend void PrintTo(const AddressCase& c, std::ostream* os) {
        *os << "SPEECHD_ADDRESS=\"" << c.speechdAddress << "\" XDG_RUNTIME_DIR=\"" << c.runtimeDir
            << "\" XDG_CACHE_HOME=\"" << c.cacheHome << '"';
    }
};

class SpeechdAddressResolve : public testing::TestWithParam<AddressCase> {};

TEST_P(SpeechdAddressResolve, AsTheClientLibraryDoes) {
    const AddressCase& c = GetParam();
    // The home directory is fixed, so only the three variables decide the result.
    const SpeechdAddress a = SpeechdAddress::resolve(QString::fromUtf8(c.speechdAddress),
                                                     QString::fromUtf8(c.runtimeDir),
                                                     QString::fromUtf8(c.cacheHome), u"/home/ann");
    EXPECT_EQ(a.kind, c.kind);
    EXPECT_EQ(a.target, QString::fromUtf8(c.target));
}

// An explicit unix socket path wins. Otherwise the socket lies under the runtime directory, then
// the cache home, then .cache under home. A bare unix_socket falls back the same way, and a bare
// inet_socket leaves the target empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeechdAddressResolve,
    testing::Values(AddressCase{"", "/run/user/7", "", SpeechdAddress::Kind::UnixSocket,
                                "/run/user/7/speech-dispatcher/speechd.sock"},
                    AddressCase{"", "", "/c", SpeechdAddress::Kind::UnixSocket,
                                "/c/speech-dispatcher/speechd.sock"},
                    AddressCase{"", "", "", SpeechdAddress::Kind::UnixSocket,
                                "/home/ann/.cache/speech-dispatcher/speechd.sock"},
                    AddressCase{"unix_socket:/tmp/s.sock", "/run/user/7", "",
                                SpeechdAddress::Kind::UnixSocket, "/tmp/s.sock"},
                    AddressCase{"unix_socket", "/run/user/7", "", SpeechdAddress::Kind::UnixSocket,
                                "/run/user/7/speech-dispatcher/speechd.sock"},
                    AddressCase{"inet_socket:localhost:6560", "/r", "", SpeechdAddress::Kind::Inet,
                                "localhost:6560"},
                    AddressCase{"inet_socket", "/r", "", SpeechdAddress::Kind::Inet, ""}));

// A listening unix socket that never accepts: a server that does not answer.
class SilentServer {
public:
    // Unlike BadServer, this one records whether every step worked, and it never calls accept, so
    // a client can connect into the backlog but never gets a reply.
    explicit SilentServer(const QString& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        // Copies at most sun_path minus one byte, so the zeroed struct always supplies the
        // terminating nul.
        std::memcpy(addr.sun_path, p.constData(),
                    std::min(size_t(p.size()), sizeof addr.sun_path - 1));
        // False if socket, bind or listen failed; bind fails when a file already exists at the
        // path, which is why the test removes it before each new server.
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
              ::listen(fd_, 4) == 0;
    }
    ~SilentServer() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool ok() const { return ok_; }

private:
    int fd_ = -1;
    bool ok_ = false;
};

TEST(SpeechdAddressStamp, EmptyWithoutASocketAndNewForANewServer) {
    QTemporaryDir dir;
    const SpeechdAddress a{SpeechdAddress::Kind::UnixSocket, dir.filePath("s.sock")};
    // No file at the path gives no stamp.
    EXPECT_TRUE(a.stamp().isEmpty());
    {
        QFile plain(a.target); // a file that is no socket is no server
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(a.stamp().isEmpty());
    QFile::remove(a.target);
    QString first;
    {
        SilentServer server(a.target);
        ASSERT_TRUE(server.ok());
        first = a.stamp();
        EXPECT_FALSE(first.isEmpty());
        // While the same server is running, repeated calls give the same stamp.
        EXPECT_EQ(a.stamp(), first);
    }
    QFile::remove(a.target);
    SilentServer again(a.target);
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(a.stamp().isEmpty());
    // A new socket at the same path gets a different stamp, so a restarted server can be told
    // apart from the old one.
    EXPECT_NE(a.stamp(), first);
    // An inet address gives a non-empty stamp even though nothing listens for it here.
    EXPECT_FALSE(SpeechdAddress({SpeechdAddress::Kind::Inet, "h:1"}).stamp().isEmpty());
}

// --- voices as modes ---

TEST(SpeechdModes, OneModePerVoiceWithStableIdsAndLanguages) {
    const QList<SpeechMode> modes = speechdModes("rhvoice", {{"Alan", "en-gb", "none"},
                                                             {"Anna", "ru", "none"},
                                                             {"Klingon", "tlh", "none"},
                                                             {"", "en", "none"}});
    ASSERT_EQ(modes.size(), 2); // no locale id for tlh, no name
    EXPECT_EQ(modes[0].engine, "speechd");
    EXPECT_EQ(modes[0].voice, "rhvoice/Alan");
    EXPECT_EQ(modes[0].productName, "Speech Dispatcher (rhvoice)");
    EXPECT_EQ(modes[0].speaker, "Alan");
    // Language tags become numeric ids: en-gb gives 2057 and ru gives 1049.
    EXPECT_EQ(modes[0].languageId, 2057);
    EXPECT_EQ(modes[1].languageId, 1049);
    // The id every run derives; another module's voice of the same name is another mode.
    EXPECT_EQ(modes[0].modeId, deriveModeId(u"speechd", u"rhvoice/Alan"));
    EXPECT_EQ(speechdModes("rhvoice", {{"Alan", "en-gb", "none"}})[0].modeId, modes[0].modeId);
    EXPECT_NE(speechdModes("festival", {{"Alan", "en-gb", "none"}})[0].modeId, modes[0].modeId);
}

TEST(SpeechdModes, VariantsOnlyWhenAModuleHasNothingElse) {
    const QList<SpeechMode> plain =
        speechdModes("espeak-ng", {{"English (America)", "en-us", "none"},
                                   {"English (America)+Max", "en-us", "Max"},
                                   {"German", "de", ""}});
    // The espeak-ng variant entry is dropped because the module also has voices whose variant is
    // "none" or empty.
    ASSERT_EQ(plain.size(), 2);
    EXPECT_EQ(plain[0].speaker, "English (America)");
    EXPECT_EQ(plain[1].speaker, "German");
    const QList<SpeechMode> variants =
        speechdModes("voxin", {{"Tom", "en-us", "male1"}, {"Anna", "de", "female1"}});
    // Every voice of this module has a variant and none is plain, so all of them are kept.
    EXPECT_EQ(variants.size(), 2);
}

TEST(SpeechdModes, TheVoiceOfAModeComesBackApart) {
    const SpeechMode m = speechdModes("piper", {{"en_US/lessac low", "en-us", "none"}})[0];
    const SpeechdVoiceName name = speechdVoiceOf(m);
    EXPECT_EQ(name.module, "piper");
    EXPECT_EQ(name.voice, "en_US/lessac low"); // a slash in the voice stays in it
    SpeechMode other = m;
    other.engine = QStringLiteral("espeak");
    // A mode of another engine gives an empty module.
    EXPECT_TRUE(speechdVoiceOf(other).module.isEmpty());
}

// --- prosody ---

struct ProsodyCase {
    // The inputs in the mode's units, then the rate, pitch and volume expected on the server's
    // -100..100 scale.
    std::int32_t speed, pitch, volume;
    int rate, pitchOut, volumeOut;
    friend void PrintTo(const ProsodyCase& c, std::ostream* os) {
        *os << c.speed << " wpm, " << c.pitch << " Hz, volume " << c.volume;
    }
};

class SpeechdProsodyMap : public testing::TestWithParam<ProsodyCase> {};

TEST_P(SpeechdProsodyMap, LinearOverTheModesRanges) {
    const SpeechMode mode = speechdModes("m", {{"V", "en-us", "none"}})[0];
    const ProsodyCase& c = GetParam();
    EXPECT_EQ(speechdProsody(Prosody{c.speed, c.pitch, c.volume}, mode),
              (SpeechdProsody{c.rate, c.pitchOut, c.volumeOut}));
}

// The endpoints show the mode's ranges: speed 80..280, pitch 100..300, volume 0..65535. Speed 130
// is a quarter of the way along, so the rate is -50, and volume 16384 gives 16384/65535*200-100 =
// -49.998, which rounds to -50. Values outside a range clamp to the nearer end.
INSTANTIATE_TEST_SUITE_P(Cases, SpeechdProsodyMap,
                         testing::Values(ProsodyCase{80, 100, 0, -100, -100, -100},
                                         ProsodyCase{280, 300, 65535, 100, 100, 100},
                                         ProsodyCase{180, 200, 65535, 0, 0, 100},
                                         ProsodyCase{130, 150, 16384, -50, -50, -50},
                                         // out of range: clamped
                                         ProsodyCase{10, 1000, -5, -100, 100, -100}));

// The options dialog offers minimum .. maximum - 1 and starts in the middle, rounded half
// to even: that middle must be the server's normal 0.
TEST(SpeechdProsodyMap, TheDialogsMiddleIsTheServersNormal) {
    const SpeechMode m = speechdModes("m", {{"V", "en-us", "none"}})[0];
    // In the default rounding mode nearbyint rounds half to even: for speed 80..280 the middle is
    // 80 + 199/2 = 179.5, which becomes 180 and maps to rate 0.
    const auto middle = [](std::int32_t lo, std::int32_t hi) {
        return std::int32_t(std::nearbyint(lo + (hi - 1 - lo) / 2.0));
    };
    const SpeechdProsody p = speechdProsody(
        Prosody{middle(m.minSpeed, m.maxSpeed), middle(m.minPitch, m.maxPitch), m.maxVolume - 1},
        m);
    EXPECT_EQ(p, (SpeechdProsody{0, 0, 100}));
    // The mode's own defaults give the same neutral speed and pitch at full volume.
    EXPECT_EQ(speechdProsody(Prosody::defaultsOf(m), m), (SpeechdProsody{0, 0, 100}));
    SpeechMode empty = m;
    empty.maxSpeed = empty.minSpeed;
    // With min equal to max there is no range to map, and the rate comes out 0 whatever the speed.
    EXPECT_EQ(speechdProsody(Prosody{500, 200, 65535}, empty).rate, 0);
}

// --- SSML with word marks ---

// The text of the SSML with its marks, each mark shown as "|": checks escaping and the
// place of every mark, and that the document is well-formed.
QString readBack(const QByteArray& ssml, int* marks) {
    // Walks the SSML with Qt's stream reader, adding character data as it comes and a '|' for each
    // mark element; the marks must be named w0, w1 and so on in document order, counted through
    // marks.
    QXmlStreamReader xml(ssml);
    QString text;
    *marks = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == u"mark") {
            EXPECT_EQ(xml.attributes().value("name"), QStringLiteral("w%1").arg(*marks));
            ++*marks;
            text += u'|';
        }
    }
    // Any reader error means the SSML was not well-formed; the document is printed alongside it.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << ": " << ssml.toStdString();
    return text;
}

TEST(SpeechdMarkup, AMarkBeforeEveryWordAndTheTextEscaped) {
    const QString text = QStringLiteral("  Tom & <Jerry> say \"hi\"\tit's\n");
    const SpeechdMarkup m = speechdMarkup(text);
    int marks = 0;
    // A mark stands right before each word. Leading blanks and the trailing newline get none, a
    // tab splits words just as a space does, and the escaped characters come back as themselves.
    EXPECT_EQ(readBack(m.ssml, &marks), QStringLiteral("  |Tom |& |<Jerry> |say |\"hi\"\t|it's\n"));
    ASSERT_EQ(marks, 6);
    ASSERT_EQ(m.words.size(), 6);
    for (const SpeechdMarkup::Word& w : m.words)
        EXPECT_FALSE(text.mid(w.position, w.length).contains(u' '));
    EXPECT_EQ(text.mid(m.words[2].position, m.words[2].length), "<Jerry>");
    EXPECT_EQ(text.mid(m.words[5].position, m.words[5].length), "it's");
}

TEST(SpeechdMarkup, CharactersXmlCannotCarryBecomeBlanks) {
    QString text = QStringLiteral("a") + QChar(0x1) + QStringLiteral("b ") + QChar(0xd800) +
                   QStringLiteral("c ") + QChar(0xffff) + QStringLiteral(" \U0001F600");
    int marks = 0;
    const QString back = readBack(speechdMarkup(text).ssml, &marks);
    // The 0x1 between a and b does not split them, so that word gets one mark. The lone surrogate
    // and 0xffff each start a word, so a mark stands before their blanks. The valid surrogate pair
    // of the emoji passes through unchanged.
    EXPECT_EQ(back, QStringLiteral("|a b | c |  |\U0001F600"));
    // An empty text still gives an empty, well-formed speak element.
    EXPECT_EQ(speechdMarkup(QString()).ssml, "<speak></speak>");
}

TEST(SpeechdMarkup, OnlyTheMarksWeSentNameWords) {
    const struct {
        const char* name;
        qsizetype word;
    } cases[] = {{"w0", 0},  {"w2", 2},   {"w3", -1}, {"w", -1},   {"w01", -1},
                 {"x1", -1}, {"w-1", -1}, {"", -1},   {"w1a", -1}, {"w99999999999", -1},
                 {"W1", -1}};
    // With 3 words sent, only w0, w1 and w2 are accepted. Leading zeros, a sign, trailing letters,
    // another prefix, upper case, an empty name and a number too large all give -1.
    for (const auto& c : cases)
        EXPECT_EQ(speechdMarkWord(c.name, 3), c.word) << c.name;
}

// --- read-outs without a usable server ---

class SpeechdWithoutServer : public testing::Test {
protected:
    // Points SPEECHD_ADDRESS at a socket path in an empty temporary directory, so no server is
    // found there; the previous value is kept for TearDown.
    void SetUp() override {
        nv::test::ensureCoreApplication();
        saved_ = qgetenv("SPEECHD_ADDRESS");
        qputenv("SPEECHD_ADDRESS", ("unix_socket:" + dir_.filePath("speechd.sock")).toLocal8Bit());
    }
    void TearDown() override {
        // qgetenv returns a null array for an unset variable, so the variable is removed instead
        // of being set to an empty value.
        if (saved_.isNull())
            qunsetenv("SPEECHD_ADDRESS");
        else
            qputenv("SPEECHD_ADDRESS", saved_);
    }
    QString socketPath() const { return dir_.filePath("speechd.sock"); }

    // Speaks and waits for the end; the failure it gave (empty when it finished).
    static QString failureOf(Utterance& u, bool* finished = nullptr) {
        // A nested loop runs until stopped, finished or ten seconds, whichever comes first; done
        // tells a finish apart from the other two.
        QEventLoop loop;
        bool done = false;
        QObject::connect(&u, &Utterance::stopped, &loop, &QEventLoop::quit);
        QObject::connect(&u, &Utterance::finished, &loop, [&] {
            done = true;
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        // Everything is connected before start, so an end that comes right away is not missed.
        u.start();
        loop.exec();
        if (finished)
            *finished = done;
        return u.failure();
    }

    // A mode made from a voice list alone, so these tests can have one without a server.
    SpeechMode mode_ = speechdModes("espeak-ng", {{"English (America)", "en-us", "none"}})[0];
    QTemporaryDir dir_;
    QByteArray saved_;
};

TEST_F(SpeechdWithoutServer, NoModesAndTheEngineStaysForALaterServer) {
    SpeechdEngine engine;
    EXPECT_TRUE(engine.modes().isEmpty());
    // Nothing listing: no wait.
    engine.awaitModes(std::chrono::steady_clock::now() + std::chrono::seconds(10));
    // The speechd engine is still created without a server, and the registry built from it simply
    // lists no modes.
    const auto engines = EngineRegistry::enginesFromList(u"speechd");
    ASSERT_EQ(engines.size(), 1u);
    EngineRegistry registry(engines);
    EXPECT_TRUE(registry.modes().isEmpty());
    EXPECT_FALSE(registry.findMode(mode_.bracedModeId()).has_value());
}

TEST_F(SpeechdWithoutServer, AReadOutFailsWithTheReason) {
    SpeechdUtterance u(mode_, parseSpeechTags(QStringLiteral("Hello there."), mode_));
    const QString failure = failureOf(u);
    // Only the start of the message is fixed; a reason may follow it.
    EXPECT_TRUE(failure.startsWith("Speech Dispatcher is not running")) << failure.toStdString();
}

TEST_F(SpeechdWithoutServer, AServerThatNeverAnswersEndsTheReadOutAtTheTimeLimit) {
    SilentServer server(socketPath());
    ASSERT_TRUE(server.ok());
    // 200 is passed as the limit, so the read-out ends long before failureOf's ten-second guard.
    SpeechdUtterance u(mode_, parseSpeechTags(QStringLiteral("Hello there."), mode_), 200);
    EXPECT_EQ(failureOf(u), "Speech Dispatcher does not answer");
}

TEST_F(SpeechdWithoutServer, PausesAloneNeedNoServer) {
    // A text of nothing but a pause tag finishes without a failure, though nothing exists at the
    // socket path.
    SpeechdUtterance u(mode_, parseSpeechTags(QStringLiteral("\\Pau=10\\"), mode_));
    bool finished = false;
    EXPECT_EQ(failureOf(u, &finished), "");
    EXPECT_TRUE(finished);
}

TEST_F(SpeechdWithoutServer, AFileIsRefusedAndNoneIsWritten) {
    SpeechdEngine engine;
    const QString wav = dir_.filePath("out.wav");
    const QString text = QStringLiteral("Hello.");
    auto u = engine.createUtterance(mode_, text, parseSpeechTags(text, mode_),
                                    AudioTarget{AudioTarget::Kind::Wav, wav});
    QSignalSpy stopped(u.get(), &Utterance::stopped);
    u->start();
    EXPECT_EQ(stopped.size(), 0); // from the event loop, as every end
    // wait runs the event loop, which delivers the queued stop.
    ASSERT_TRUE(stopped.wait(5000));
    EXPECT_EQ(u->failure(), speechdNoFile());
    // The target is refused before anything is written, so no file exists at its path.
    EXPECT_FALSE(QFile::exists(wav));
}

} // namespace
} // namespace nv::speech
