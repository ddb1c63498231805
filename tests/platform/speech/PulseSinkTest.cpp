/*
 * Checks that a PulseSink aimed, through PULSE_SERVER, at a socket that is missing, that never
 * answers or that hangs up stays unconnected, and that with no server its open, write and
 * endOfData fail at once with deviceNotOpened. BadServer sets the variable in its constructor and
 * clears it in its destructor, so each sink must be built and dropped while a BadServer is alive.
 * In the loop the sink is declared after the server, so it is destroyed first.
 */
#include "speech/PulseSink.h"

#include "speech/DeviceFailures.h"

#include "CoreApplication.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace nv::speech {
namespace {

// A socket where libpulse looks for its server, doing one wrong thing.
class BadServer {
public:
    // Absent only sets the variable, Silent listens but never accepts, and HangsUp accepts one
    // client on a thread and closes it straight away.
    enum class Kind { Absent, Silent, HangsUp };

    BadServer(const QString& path, Kind kind) {
        qputenv("PULSE_SERVER", "unix:" + path.toLocal8Bit());
        if (kind == Kind::Absent)
            return;
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.toLocal8Bit().constData(), sizeof address.sun_path - 1);
        // Listening is enough for a connection to be made; nobody ever answers on it.
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 4);
        if (kind == Kind::HangsUp) {
            // The thread captures a copy of the descriptor, not the object; if no client ever
            // comes, it is still blocked in accept when the destructor runs.
            hangUp_ = std::thread([fd = fd_] {
                const int client = ::accept(fd, nullptr, nullptr);
                if (client >= 0)
                    ::close(client);
            });
        }
    }
    ~BadServer() {
        if (fd_ >= 0)
            ::shutdown(fd_, SHUT_RDWR); // wakes an accept that never got a client
        // Joined only after the shutdown above, so a HangsUp thread still waiting in accept
        // returns instead of blocking the destructor; the close below comes after the join.
        if (hangUp_.joinable())
            hangUp_.join();
        if (fd_ >= 0)
            ::close(fd_);
        qunsetenv("PULSE_SERVER");
    }
    BadServer(const BadServer&) = delete;
    BadServer& operator=(const BadServer&) = delete;

private:
    int fd_ = -1;
    std::thread hangUp_;
};

TEST(PulseSink, AServerThatDoesNotAnswerProperlyIsNoServerAndNeverHangs) {
    test::ensureCoreApplication();
    const struct {
        const char* name;
        BadServer::Kind kind;
    } cases[] = {
        {"nothing listens", BadServer::Kind::Absent},
        {"it takes the connection and never answers", BadServer::Kind::Silent},
        {"it hangs up at once", BadServer::Kind::HangsUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // Built inside the loop, so each case gets a fresh directory and socket and leaves
        // PULSE_SERVER unset when it ends.
        const BadServer server(dir.filePath("native"), c.kind);
        PulseSink sink(300);
        EXPECT_FALSE(sink.connected());
    }
    // reachedBefore is a static of PulseSink, so it covers every sink made above, and none of the
    // three servers may count as reached.
    EXPECT_FALSE(PulseSink::reachedBefore());
}

TEST(PulseSink, WithoutAServerItFailsAtOnceAndSaysSo) {
    test::ensureCoreApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const BadServer server(dir.filePath("native"), BadServer::Kind::Absent);
    PulseSink sink(300);
    int woken = 0;
    // Counts how often the sink wakes whoever waits on it; the test expects exactly one wake after
    // the failed open.
    sink.onProgress = [&woken] { ++woken; };
    sink.open(22050);
    sink.write(QByteArray(4410, '\1'));
    sink.endOfData();
    // Whoever waits for playback is woken to see the failure, rather than by a timer.
    QCoreApplication::processEvents();
    EXPECT_EQ(woken, 1);
    EXPECT_EQ(sink.failure(), deviceNotOpened());
    EXPECT_EQ(sink.playedSamples(), 0);
    // The second stop must change nothing: the failure stays deviceNotOpened.
    sink.stop();
    sink.stop();
    EXPECT_EQ(sink.failure(), deviceNotOpened());
}

} // namespace
} // namespace nv::speech
