// brindle-server: the local game and content server. Prints "listening ADDRESS" (and
// "control ADDRESS" with --control) on standard output once it accepts requests, and runs
// until SIGINT or SIGTERM.
#include "ControlApi.h"
#include "DataFolder.h"
#include "Database.h"
#include "GameApi.h"
#include "Listener.h"
#include "Loopback.h"
#include "Schema.h"
#include "ServerConfig.h"
#include "ServerLog.h"
#include "Switches.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace brindle::server;

// Parsing overwrites only the options given on the command line; the others keep these values.
struct Options {
    std::string host = "127.0.0.1";
    unsigned seed = 1;
    int port = 0;
    std::string dataDir;
    std::string config = BRINDLE_SERVER_DEFAULT_CONFIG;
    std::string certificate;
    std::string key;
    bool control = false;
    int controlPort = 0;
    std::string pidFile;
    std::string content;
    bool quiet = false;
};

// Not an option: whatever --host says, the control listener stays on loopback, and so it can run
// without TLS files.
constexpr const char* kControlHost = "127.0.0.1";

// Returns 2 for refused options and 0 after a stop signal; exceptions go on to main, which returns
// 1. The order of the locals matters: they are destroyed in reverse, so each listener goes before
// the objects its handlers refer to.
int Run(const Options& options) {
    // The two tests differ exactly when one of the options was given without the other.
    if (options.certificate.empty() != options.key.empty()) {
        ServerLog::Error("--cert and --key go together");
        return 2;
    }
    const TlsFiles tls{options.certificate, options.key};
    if (!IsLoopbackHost(options.host) && !tls.Enabled()) {
        ServerLog::Error("refusing plain HTTP on {}: off loopback the server needs --cert and --key", options.host);
        return 2;
    }

    const std::filesystem::path folder = options.dataDir.empty() ? DataFolder::Default() : std::filesystem::path(options.dataDir);
    DataFolder::Prepare(folder);
    const std::filesystem::path file = folder / "server.sqlite";
    // A faulty defaults file throws here, before the database is opened.
    ServerConfig config = ServerConfig::Load(options.config);
    // Load does not fill contentDir, so the command line is its only source.
    config.contentDir = options.content;
    Database db(file);
    ::chmod(file.c_str(), 0600);
    Schema::Apply(db);

    // Signals are taken by sigwait below; every thread started from here inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to come before the first Open, which starts a thread: a thread that left these signals
    // unblocked could receive one, and the default action would end the process without the
    // orderly stop below.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Switches switches;
    GameApi game(db, config, switches);
    game.SetRankSeed(options.seed);
    // The callback runs on every Open, because Close destroys the server object and its handlers
    // with it.
    Listener gameListener(options.host, options.port, tls, [&](httplib::Server& server) { game.Install(server); });
    gameListener.Open();
    // Asked after Open, since port 0 becomes a real number only once bound. Reopening keeps that
    // port, so the address stays right.
    game.SetPublicAddress(gameListener.Address());
    // Written before the address is printed, so whoever reads the address finds the pid too.
    if (!options.pidFile.empty()) std::ofstream(options.pidFile) << ::getpid() << '\n';
    std::printf("listening %s\n", gameListener.Address().c_str());

    // Close joins the game listener's thread, so this callback must not run on it; the control
    // handlers sit on a listener of their own, which also stays reachable while the game is
    // offline.
    ControlApi control(db, switches, [&](bool offline) {
        if (offline) gameListener.Close();
        else gameListener.Open();
    });
    std::unique_ptr<Listener> controlListener;
    if (options.control) {
        controlListener = std::make_unique<Listener>(kControlHost, options.controlPort, TlsFiles{},
                                                     [&](httplib::Server& server) { control.Install(server); });
        controlListener->Open();
        std::printf("control %s\n", controlListener->Address().c_str());
    }
    // Output to a pipe is buffered in blocks, so without the flush a waiting parent process would
    // not see the addresses.
    std::fflush(stdout);

    ServerLog::Info("serving {} from {}", gameListener.Address(), file.string());

    int signal = 0;
    // A signal that arrived after the mask was set stays pending and is taken here at once.
    sigwait(&stopSignals, &signal);
    ServerLog::Info("stopping on signal {}", signal);
    // Closed first, so that no control request can reopen the game listener once it has been
    // closed.
    if (controlListener) controlListener->Close();
    gameListener.Close();
    // Only an orderly stop gets here. A file that is already gone is no error for remove.
    if (!options.pidFile.empty()) std::filesystem::remove(options.pidFile);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Everything the server writes (its file, the WAL beside it, the pid file) is the owner's alone.
    ::umask(077);

    Options options;
    CLI::App app{"Brindle's local game and content server"};
    app.add_option("--host", options.host, "address to listen on; plain HTTP only on loopback");
    app.add_option("--port", options.port, "port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", options.dataDir, "folder of server.sqlite (default $XDG_DATA_HOME/brindle-server)");
    app.add_option("--config", options.config, "the defaults file")->check(CLI::ExistingFile);
    app.add_option("--cert", options.certificate, "PEM certificate: serve HTTPS")->check(CLI::ExistingFile);
    app.add_option("--key", options.key, "PEM private key of the certificate")->check(CLI::ExistingFile);
    app.add_flag("--control", options.control, "open the control endpoints on a loopback listener");
    app.add_option("--control-port", options.controlPort, "port of the control listener; 0 picks a free one")
        ->check(CLI::Range(0, 65535));
    app.add_option("--pid-file", options.pidFile, "write the process id here while running");
    app.add_option("--content", options.content, "serve this folder of pack builder output (one read-only folder per version)");
    app.add_flag("--quiet", options.quiet, "log warnings and errors only");
    app.add_option("--seed", options.seed, "seed of the invented leaderboard players, made once per data folder");
    // Returns from main by itself on --help or a bad option, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);
    // Set before Run so that its first info line is already covered.
    ServerLog::SetQuiet(options.quiet);

    try {
        return Run(options);
    } catch (const std::exception& e) {
        ServerLog::Error("{}", e.what());
        return 1;
    }
}
