// The reference implementation of the maker's web service: the version checks, the reward reports, the
// house ads' click log, the pictures and the maker's home page. The game starts it embedded on loopback;
// crumbelo-service runs it on its own, several of them sharing one PostgreSQL database behind a balancer.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace svc {

struct ServiceOptions {
    std::string host = "127.0.0.1";
    int port = 0;                   // 0: a free port
    std::filesystem::path dataDir;  // settings.json, pictures/, the SQLite file; created if missing
    std::string db;                 // empty: SQLite in dataDir; "postgresql://..." : PostgreSQL
    std::filesystem::path webDir;   // optional static files (a later web build)
    std::filesystem::path logFile;  // the service's own request log; empty: stderr
    // Where the default pictures (house-ad banners, offer pictures, exit icons) live; empty: the
    // "assets/service" folder beside the running program, where the build puts them.
    std::filesystem::path defaultsDir;
    // The address clients reach this instance by, used in the default settings' picture and page links;
    // empty: "http://<host>:<port>". A fleet behind a balancer sets the balancer's address here.
    std::string publicUrl;
    int threads = 32;  // request threads
};

class ServiceServer {
public:
    explicit ServiceServer(ServiceOptions options);
    // The service as the game embeds it: loopback, a free port, four request threads, its data and its
    // request log in `dir`. Null, with `error` set, when it cannot listen.
    static std::unique_ptr<ServiceServer> startEmbedded(const std::filesystem::path& dir, std::string* error);
    ~ServiceServer();  // stops
    ServiceServer(const ServiceServer&) = delete;
    ServiceServer& operator=(const ServiceServer&) = delete;

    bool start(std::string* error);  // listens and serves on its own threads; returns once listening
    int port() const;
    void stop();

    // "http://<host>:<port>" once started.
    std::string baseUrl() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace svc
