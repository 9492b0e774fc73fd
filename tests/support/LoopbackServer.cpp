#include "support/LoopbackServer.h"

#include <httplib.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace pellucor::testing {

namespace {

// A certificate for 127.0.0.1 made with the openssl command in a fresh folder.
std::string MakeCertificate(const std::string& folder) {
  // -nodes leaves the key unencrypted so the server can load it without a passphrase. The
  // subjectAltName IP entry lets a client match the certificate to 127.0.0.1. The paths sit in
  // single quotes for the shell.
  const std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
      " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
      folder + "/key.pem' -out '" + folder + "/cert.pem' 2>/dev/null";
  // An empty string means the command failed, which TlsIsVerified checks through CertificateFile.
  return std::system(command.c_str()) == 0 ? folder + "/cert.pem" : std::string();
}

}  // namespace

// State lives on the heap, so its address stays fixed for the lambdas and the listening thread
// that hold a reference or pointer to it.
struct LoopbackServer::State {
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  std::string scheme;
  std::string folder;
  std::string certificate;
  std::unique_ptr<httplib::Server> server;
  int port = 0;
  std::thread thread;

  // Guards routes, prefixRoutes, requested, clientPorts, stopping and latency, and is the mutex
  // every wait on released uses.
  mutable std::mutex mutex;
  std::map<std::string, Handler> routes;
  std::vector<std::pair<std::string, Handler>> prefixRoutes;
  std::vector<std::string> requested;
  // A kept-alive connection keeps its client port, so the number of distinct ports counts
  // connections, not requests.
  std::set<int> clientPorts;
  // Hanging responses wait here until the server is destroyed.
  std::condition_variable released;
  bool stopping = false;
  std::chrono::milliseconds latency{0};

  void Dispatch(const httplib::Request& request, httplib::Response& response) {
    Handler handler;
    {
      std::unique_lock<std::mutex> lock(mutex);
      // A slow server: every answer waits, on the server's thread, unless the server goes.
      if (latency.count() > 0) released.wait_for(lock, latency, [this] { return stopping; });
      requested.push_back(request.path);
      clientPorts.insert(request.remote_port);
      const auto route = routes.find(request.path);
      if (route != routes.end()) handler = route->second;
      // An exact route wins; otherwise the first prefix, in the order added, that the path starts
      // with.
      for (const auto& [prefix, generator] : prefixRoutes) {
        if (!handler && request.path.starts_with(prefix)) handler = generator;
      }
    }
    // The handler copy runs with the lock released, so a handler may take the mutex itself.
    if (handler) {
      handler(request, response);
    } else {
      // A path with no route is still in the log and the counts.
      response.status = 404;
      response.set_content("<html><body>no such fixture</body></html>", "text/html");
    }
  }
};

LoopbackServer::LoopbackServer(Tls tls) : state_(std::make_unique<State>()) {
  State& state = *state_;
  if (tls == Tls::On) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pellucor-tls-XXXXXX").string();
    // mkdtemp fills in the X's and returns null on failure, which leaves folder empty.
    state.folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
    state.certificate = MakeCertificate(state.folder);
    state.server = std::make_unique<httplib::SSLServer>(state.certificate.c_str(),
                                                        (state.folder + "/key.pem").c_str());
    state.scheme = "https";
  } else {
    state.server = std::make_unique<httplib::Server>();
    state.scheme = "http";
  }
  // A large keep-alive count lets one connection carry every request of a test, as
  // ReusesConnectionsUnlessToldNotTo expects.
  state.server->set_keep_alive_max_count(100000);
  // As real servers do: without it a response written in two parts waits for the delayed
  // acknowledgement of the first on a kept-alive connection.
  state.server->set_tcp_nodelay(true);
  // Eight worker threads let several connections be served at once, even while hanging responses
  // hold some of them.
  state.server->new_task_queue = [] { return new httplib::ThreadPool(8); };
  const auto dispatch = [&state](const httplib::Request& request, httplib::Response& response) {
    state.Dispatch(request, response);
  };
  // The ".*" pattern sends every GET path to Dispatch, so routes are looked up there rather than
  // registered with httplib.
  state.server->Get(".*", dispatch);
  // Binding here makes the port known before the thread starts. A failed bind gives no positive
  // port, and the wait below is then skipped.
  state.port = state.server->bind_to_any_port("127.0.0.1");
  state.thread = std::thread([&state] { state.server->listen_after_bind(); });
  // A server stopped before its thread starts listening would never stop; the constructor
  // returns only once it listens (connections are accepted from the bind on anyway).
  while (state.port > 0 && !state.server->is_running())
    std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  {
    // Setting stopping under the lock and then notifying lets every latency, Hang and Drip wait
    // return, freeing their worker threads before stop() and the join.
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
  }
  state_->released.notify_all();
  state_->server->stop();
  state_->thread.join();
  if (!state_->folder.empty()) {
    std::error_code error;
    // Removes the key and certificate with their folder; an error is ignored.
    std::filesystem::remove_all(state_->folder, error);
  }
}

std::string LoopbackServer::Url(std::string_view path) const {
  // The path is appended unescaped, so tests can name raw bytes and blanks.
  return state_->scheme + "://127.0.0.1:" + std::to_string(state_->port) + std::string(path);
}

const std::string& LoopbackServer::CertificateFile() const {
  return state_->certificate;
}

void LoopbackServer::Serve(const std::string& path, std::string bytes, std::string contentType,
                           std::vector<std::pair<std::string, std::string>> headers) {
  const std::lock_guard<std::mutex> lock(state_->mutex);
  // Assigning by path replaces any earlier route for the same path, as every exact-path fixture
  // does.
  state_->routes[path] = [bytes = std::move(bytes), contentType = std::move(contentType),
                          headers = std::move(headers)](const httplib::Request&,
                                                        httplib::Response& response) {
    for (const auto& [name, value] : headers)
      response.set_header(name.c_str(), value);
    response.set_content(bytes, contentType.c_str());
  };
}

void LoopbackServer::Redirect(const std::string& path, std::string location, int status) {
  const std::lock_guard<std::mutex> lock(state_->mutex);
  state_->routes[path] = [location = std::move(location), status](const httplib::Request&,
                                                                  httplib::Response& response) {
    // set_redirect sends location in the Location header with the given status.
    response.set_redirect(location, status);
  };
}

void LoopbackServer::NotFound(const std::string& path, std::string htmlBody) {
  const std::lock_guard<std::mutex> lock(state_->mutex);
  state_->routes[path] = [htmlBody = std::move(htmlBody)](const httplib::Request&,
                                                          httplib::Response& response) {
    response.status = 404;
    response.set_content(htmlBody, "text/html");
  };
}

void LoopbackServer::Hang(const std::string& path, std::string firstBytes,
                          std::size_t declaredLength) {
  // A raw pointer is captured; the destructor stops the server and joins its thread before state_
  // is freed.
  State* state = state_.get();
  const std::lock_guard<std::mutex> lock(state->mutex);
  state->routes[path] = [state, firstBytes = std::move(firstBytes), declaredLength](
                            const httplib::Request&, httplib::Response& response) {
    // The declared length promises more than the first bytes. Only the call at offset 0 writes;
    // the next one blocks until stopping is set, then returns false, dropping the connection.
    response.set_content_provider(
        declaredLength, "text/html",
        [state, firstBytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          if (offset == 0) return sink.write(firstBytes.data(), firstBytes.size());
          std::unique_lock<std::mutex> wait(state->mutex);
          state->released.wait(wait, [state] { return state->stopping; });
          return false;
        });
  };
}

void LoopbackServer::Endless(const std::string& path) {
  State* state = state_.get();
  const std::lock_guard<std::mutex> lock(state->mutex);
  state->routes[path] = [state](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("application/octet-stream",
                                          [state](std::size_t, httplib::DataSink& sink) {
                                            // One static 64 KiB chunk is shared by every call and
                                            // every Endless route.
                                            static const std::string chunk(64 * 1024, 'x');
                                            {
                                              const std::lock_guard<std::mutex> guard(state->mutex);
                                              // Checking stopping before each chunk ends the body
                                              // when the server is destroyed. Otherwise it ends
                                              // only when a write fails, as when the client hangs
                                              // up.
                                              if (state->stopping) return false;
                                            }
                                            return sink.write(chunk.data(), chunk.size());
                                          });
  };
}

void LoopbackServer::Drip(const std::string& path, std::size_t declaredLength,
                          std::chrono::milliseconds interval) {
  State* state = state_.get();
  const std::lock_guard<std::mutex> lock(state->mutex);
  state->routes[path] = [state, declaredLength, interval](const httplib::Request&,
                                                          httplib::Response& response) {
    response.set_content_provider(
        declaredLength, "text/html",
        [state, interval](std::size_t, std::size_t, httplib::DataSink& sink) {
          // One byte per call, so the declared length counts calls: 8 bytes 50 ms apart take about
          // 400 ms.
          if (!sink.write("x", 1)) return false;
          std::unique_lock<std::mutex> wait(state->mutex);
          // wait_for yields true only when stopping was set, which ends the body. A full interval
          // yields false, and the provider is called for the next byte.
          return !state->released.wait_for(wait, interval, [state] { return state->stopping; });
        });
  };
}

void LoopbackServer::CutOff(const std::string& path, std::string firstBytes,
                            std::size_t declaredLength) {
  const std::lock_guard<std::mutex> lock(state_->mutex);
  state_->routes[path] = [firstBytes = std::move(firstBytes), declaredLength](
                             const httplib::Request&, httplib::Response& response) {
    // Unlike Hang, nothing waits: the call after the first bytes fails at once, and the body stays
    // short of its declared length.
    response.set_content_provider(
        declaredLength, "text/html",
        [firstBytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          // Returning false makes the server drop the connection.
          return offset == 0 && sink.write(firstBytes.data(), firstBytes.size());
        });
  };
}

void LoopbackServer::SetLatency(std::chrono::milliseconds latency) {
  const std::lock_guard<std::mutex> lock(state_->mutex);
  // Applies to every request dispatched after this call.
  state_->latency = latency;
}

void LoopbackServer::Generate(const std::string& prefix,
                              std::function<std::string(const std::string&)> body,
                              std::string contentType) {
  const std::lock_guard<std::mutex> lock(state_->mutex);
  // Prefix routes are tried in the order added and only after exact routes; body receives the
  // request's path.
  state_->prefixRoutes.emplace_back(
      prefix, [body = std::move(body), contentType = std::move(contentType)](
                  const httplib::Request& request, httplib::Response& response) {
        response.set_content(body(request.path), contentType.c_str());
      });
}

std::size_t LoopbackServer::RequestCount() const {
  const std::lock_guard<std::mutex> lock(state_->mutex);
  // Counts every request, including those answered with the fallback 404.
  return state_->requested.size();
}

std::size_t LoopbackServer::ConnectionCount() const {
  const std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->clientPorts.size();
}

std::vector<std::string> LoopbackServer::RequestedPaths() const {
  const std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->requested;
}

}  // namespace pellucor::testing
