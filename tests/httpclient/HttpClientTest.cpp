#include "httpclient/HttpClient.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace pellucor {
namespace {

using testing::LoopbackServer;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Limits small enough that a misbehaving server is given up on within a fraction of a second.
HttpClientOptions ShortLimits() {
  HttpClientOptions options;
  options.limits.connectTimeout = std::chrono::milliseconds(2000);
  // With a stall limit of 300 ms, a hanging server fails the stall rule. A server sending a byte
  // every 50 ms delivers about 8 bytes per 400 ms window, far short of the 100 bytes the speed
  // rule asks.
  options.limits.stallTimeout = std::chrono::milliseconds(300);
  options.limits.slowWindow = std::chrono::milliseconds(400);
  options.limits.slowBytes = 100;
  // 1 << 20 is 1 MiB kept in memory and 2 << 20 is 2 MiB written to a file, so an endless body of
  // 64 KiB chunks is cut off after at most a few dozen chunks.
  options.limits.maxBodyInMemory = 1 << 20;
  options.limits.maxFileSize = 2 << 20;
  options.limits.maxRedirects = 5;
  return options;
}

TEST(HttpClient, GetReturnsBodyStatusAndHeaders) {
  LoopbackServer server;
  server.Serve("/page.html", "<html>hello</html>", "text/html",
               {{"Last-Modified", "Wed, 21 Oct 2015 07:28:00 GMT"}});
  HttpClient client(ShortLimits());
  const HttpResponse response = client.Get(server.Url("/page.html"));
  ASSERT_TRUE(response.ok()) << response.failureText;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.statusLine, "HTTP/1.1 200 OK");
  EXPECT_EQ(response.body, "<html>hello</html>");
  EXPECT_EQ(response.contentLength, 18u);
  EXPECT_EQ(response.lastModified, "Wed, 21 Oct 2015 07:28:00 GMT");
  EXPECT_NE(std::find(response.headerLines.begin(), response.headerLines.end(),
                      "Content-Type: text/html"),
            response.headerLines.end());
}

// A client held to 127.0.0.1 reaches it and nothing else: a name is not even looked up, and
// a redirect to another address fails before a connection opens, in batches as alone.
TEST(HttpClient, AClientHeldToOneAddressReachesNoOther) {
  LoopbackServer server;
  server.Serve("/page.html", "<html>hello</html>");
  const std::string port = server.Url("").substr(std::string("http://127.0.0.1").size());
  server.Redirect("/to-name", "http://localhost" + port + "/page.html");
  server.Redirect("/to-other-address", "http://127.0.0.2" + port + "/page.html");
  HttpClientOptions options = ShortLimits();
  options.onlyAddress = "127.0.0.1";
  HttpClient client(options);

  const HttpResponse allowed = client.Get(server.Url("/page.html"));
  ASSERT_TRUE(allowed.ok()) << allowed.failureText;
  EXPECT_EQ(allowed.body, "<html>hello</html>");
  const std::string refused[] = {"http://localhost" + port + "/page.html",
                                 "http://pellucor-test.invalid/page.html", server.Url("/to-name"),
                                 server.Url("/to-other-address")};
  // Each ends in Connect. A host name, even a .invalid one, is refused without a lookup, and a
  // redirect's target is refused once the redirect response has arrived.
  for (const std::string& url : refused)
    EXPECT_EQ(client.Get(url).failure, HttpFailure::Connect) << url;
  // Filled with None, so an index the callback never reports shows up as a mismatch.
  std::vector<HttpFailure> batch(2, HttpFailure::None);
  client.GetEach(
      std::vector<std::string>{server.Url("/page.html"), refused[0]}, BatchLimits{},
      [&batch](std::size_t index, HttpResponse&& response) { batch[index] = response.failure; });
  EXPECT_EQ(batch, (std::vector<HttpFailure>{HttpFailure::None, HttpFailure::Connect}));
  // The log holds only requests that reached the server: the first fetch, the two redirect
  // sources, and the batch's allowed fetch. No redirect target or name-based URL appears.
  EXPECT_EQ(server.RequestedPaths(), (std::vector<std::string>{"/page.html", "/to-name",
                                                               "/to-other-address", "/page.html"}));
}

TEST(HttpClient, ErrorPagesAreResponsesWithTheirStatus) {
  LoopbackServer server;
  server.NotFound("/gone.png", "<html><body>Not Found</body></html>");
  HttpClient client(ShortLimits());
  const HttpResponse response = client.Get(server.Url("/gone.png"));
  ASSERT_TRUE(response.ok());
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, "<html><body>Not Found</body></html>");
}

TEST(HttpClient, FollowsRedirectsUpToTheLimit) {
  LoopbackServer server;
  server.Redirect("/old", "/new");
  server.Serve("/new", "moved here");
  server.Redirect("/loop", "/loop");
  HttpClient client(ShortLimits());
  const HttpResponse moved = client.Get(server.Url("/old"));
  ASSERT_TRUE(moved.ok());
  EXPECT_EQ(moved.body, "moved here");
  EXPECT_EQ(moved.effectiveUrl, server.Url("/new"));
  EXPECT_EQ(moved.redirects, 1);
  const HttpResponse loop = client.Get(server.Url("/loop"));
  EXPECT_EQ(loop.failure, HttpFailure::TooManyRedirects);
  // The bound is 2 requests for /old and /new, plus 6 for /loop: its first request and the five
  // redirects the limit allows.
  EXPECT_LE(server.RequestCount(), 2u + 6u);
}

// Bytes that come steadily, fast enough for the stall and speed limits, still end at the
// transfer's deadline.
TEST(HttpClient, ATransferEndsAtItsDeadline) {
  LoopbackServer server;
  // One byte every 10 ms, about 100 bytes a second, of a declared 100000. Only the 300 ms deadline
  // can end it, after roughly 30 bytes, since slowBytes of 1 keeps the speed rule out of the way.
  server.Drip("/steady", 100000, std::chrono::milliseconds(10));
  HttpClientOptions options = ShortLimits();
  options.limits.slowBytes = 1;
  options.limits.transferDeadline = std::chrono::milliseconds(300);
  HttpClient client(options);
  const HttpResponse response = client.Get(server.Url("/steady"));
  EXPECT_EQ(response.failure, HttpFailure::TimedOut);
  EXPECT_EQ(response.failureText, "the transfer took longer than its time limit");
}

TEST(HttpClient, MisbehavingServersBecomeFailures) {
  LoopbackServer server;
  // Hang sends its first bytes and then holds back the rest of the declared 100000 until the
  // server is destroyed; Endless never ends its chunked body.
  server.Hang("/hang", "<html>the first bytes", 100000);
  server.Endless("/endless");
  // A byte well within the stall time-out each time, but never enough to get anywhere.
  server.Drip("/drip", 100000, std::chrono::milliseconds(50));
  HttpClient client(ShortLimits());
  struct Case {
    const char* name;
    std::string url;
    HttpFailure failure;
  } cases[] = {
      {"a response that stops half way", server.Url("/hang"), HttpFailure::TimedOut},
      {"an endless body", server.Url("/endless"), HttpFailure::TooLarge},
      {"a byte now and then", server.Url("/drip"), HttpFailure::TimedOut},
      {"nobody listening", "http://127.0.0.1:1/", HttpFailure::Connect},
      {"not a web URL", "ftp://127.0.0.1/x", HttpFailure::BadUrl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResponse response = client.Get(c.url);
    EXPECT_EQ(response.failure, c.failure) << response.failureText;
    // A failure carries an empty body, even where some bytes had arrived before it.
    EXPECT_EQ(response.body, "");
  }
}

TEST(HttpClient, GetToFileReplacesOnlyOnSuccess) {
  LoopbackServer server;
  server.Serve("/a.css", "body { color: red }", "text/css");
  server.Endless("/huge.bin");
  TempFolder folder;
  HttpClient client(ShortLimits());
  WriteBytes(folder / "a.css", "old");
  ASSERT_TRUE(client.GetToFile(server.Url("/a.css"), folder / "a.css").ok());
  EXPECT_EQ(ReadBytes(folder / "a.css"), "body { color: red }");

  WriteBytes(folder / "huge.bin", "old");
  EXPECT_EQ(client.GetToFile(server.Url("/huge.bin"), folder / "huge.bin").failure,
            HttpFailure::TooLarge);
  // The TooLarge transfer leaves the earlier bytes in place.
  EXPECT_EQ(ReadBytes(folder / "huge.bin"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            2);  // no temporary file left
  // A target in a folder that does not exist fails as FileWrite, not as a network failure.
  EXPECT_EQ(client.GetToFile(server.Url("/a.css"), folder / "no/such/folder/a.css").failure,
            HttpFailure::FileWrite);
}

TEST(HttpClient, HeadOffersEveryRedirect) {
  LoopbackServer server;
  // Given an explicit 301, while the Redirect below without a status answers 302. The callback
  // receives each redirect's absolute target and the redirect response; returning true follows it.
  server.Redirect("/one", "/two", 301);
  server.Redirect("/two", "/three");
  server.Serve("/three", std::string(1234, 'x'), "text/plain",
               {{"Last-Modified", "Thu, 01 Jan 2026 00:00:00 GMT"}});
  HttpClient client(ShortLimits());
  std::vector<std::string> offered;
  const HttpResponse followed = client.Head(
      server.Url("/one"), [&](const std::string& location, const HttpResponse& response) {
        offered.push_back(location + " " + std::to_string(response.status));
        return true;
      });
  ASSERT_TRUE(followed.ok());
  EXPECT_EQ(offered,
            (std::vector<std::string>{server.Url("/two") + " 301", server.Url("/three") + " 302"}));
  EXPECT_EQ(followed.status, 200);
  // A HEAD response's length and Last-Modified come from its headers, while its body stays empty.
  EXPECT_EQ(followed.contentLength, 1234u);
  EXPECT_EQ(followed.lastModified, "Thu, 01 Jan 2026 00:00:00 GMT");
  EXPECT_EQ(followed.body, "");

  const HttpResponse refused = client.Head(
      server.Url("/one"), [](const std::string&, const HttpResponse&) { return false; });
  // Returning false stops at the first redirect and returns that 301 response as the result.
  EXPECT_EQ(refused.status, 301);
  EXPECT_EQ(refused.statusLine, "HTTP/1.1 301 Moved Permanently");
}

TEST(HttpClient, ReusesConnectionsUnlessToldNotTo) {
  LoopbackServer server;
  server.Serve("/f", "x");
  {
    // Five requests from one client share one kept-alive connection, which the server counts by
    // the client's port.
    HttpClient client(ShortLimits());
    for (int i = 0; i < 5; ++i)
      ASSERT_TRUE(client.Get(server.Url("/f")).ok());
  }
  EXPECT_EQ(server.ConnectionCount(), 1u);
  HttpClientOptions options = ShortLimits();
  options.reuse = ConnectionReuse::NewConnectionEachTime;
  HttpClient client(options);
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(client.Get(server.Url("/f")).ok());
  // The first client's single connection plus one for each of the five new-connection requests
  // gives 6.
  EXPECT_EQ(server.ConnectionCount(), 6u);
}

TEST(HttpClient, TlsIsVerified) {
  LoopbackServer server(LoopbackServer::Tls::On);
  ASSERT_FALSE(server.CertificateFile().empty()) << "openssl could not make a certificate";
  server.Serve("/secure.html", "secret");
  // Both clients have the ordinary limits: on a loaded machine a sanitized handshake can take
  // seconds, and neither the answer nor the refusal may turn into a time-out.
  HttpClientOptions trusting;
  trusting.caFile = server.CertificateFile();
  const HttpResponse trusted = HttpClient(trusting).Get(server.Url("/secure.html"));
  ASSERT_TRUE(trusted.ok()) << trusted.failureText;
  EXPECT_EQ(trusted.body, "secret");
  // The same server is a stranger to the system's certificates.
  EXPECT_EQ(HttpClient(HttpClientOptions{}).Get(server.Url("/secure.html")).failure,
            HttpFailure::Connect);
}

TEST(HttpClient, IdleCallbackRunsWhileWaitingAndCanAbort) {
  LoopbackServer server;
  // Only "x" of a declared 1000 bytes arrives, so the client keeps waiting and calls idle. The
  // third call answers Abort, ahead of the 300 ms stall limit.
  server.Hang("/hang", "x", 1000);
  HttpClientOptions options = ShortLimits();
  int idleCalls = 0;
  options.idle = [&idleCalls] {
    return ++idleCalls < 3 ? TransferControl::Continue : TransferControl::Abort;
  };
  HttpClient client(options);
  EXPECT_EQ(client.Get(server.Url("/hang")).failure, HttpFailure::Aborted);
  EXPECT_EQ(idleCalls, 3);
}

TEST(HttpClient, ShiftJisAndBlanksInUrlsAreEscaped) {
  // Blanks become %20 and each byte of a two-byte character becomes %XX, while the existing %41 is
  // kept as it is rather than escaped again.
  EXPECT_EQ(EscapeUrlForRequest("http://h/a b/\x95\x5C.html?q=%41"),
            "http://h/a%20b/%95%5C.html?q=%41");
  // The second byte of the pair is escaped with the first, while the lone backslash after the pair
  // is kept.
  EXPECT_EQ(EscapeUrlForRequest("http://h/\x83\x41\\x"), "http://h/%83%41\\x");
  LoopbackServer server;
  server.Serve("/\x95\x5C \x8E\x9A.html", "found");
  HttpClient client(ShortLimits());
  // The route is keyed on the raw bytes and the blank, so "found" shows that the escaped request
  // came back to that exact path on the server.
  EXPECT_EQ(client.Get(server.Url("/\x95\x5C \x8E\x9A.html")).body, "found");
}

TEST(HttpClient, GetEachFetchesInParallelWithinTheLimits) {
  LoopbackServer server;
  std::vector<std::string> urls;
  for (int i = 0; i < 20; ++i) {
    server.Serve("/f" + std::to_string(i), "body " + std::to_string(i));
    urls.push_back(server.Url("/f" + std::to_string(i)));
  }
  server.Hang("/hang", "x", 100);
  urls.push_back(server.Url("/hang"));
  urls.push_back("http://127.0.0.1:1/refused");
  HttpClient client(ShortLimits());
  std::vector<HttpResponse> responses(urls.size());
  std::vector<int> calls(urls.size(), 0);
  // The last check shows 3 as the cap on connections to one host. The callback must run exactly
  // once for each index into urls.
  client.GetEach(urls, {4, 3}, [&](std::size_t index, HttpResponse&& response) {
    ++calls[index];
    responses[index] = std::move(response);
  });
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(calls[i], 1);
    EXPECT_TRUE(responses[i].ok());
    EXPECT_EQ(responses[i].body, "body " + std::to_string(i));
  }
  // The hanging fetch times out on the stall limit and port 1 refuses the connection, while the 20
  // good fetches still complete.
  EXPECT_EQ(responses[20].failure, HttpFailure::TimedOut);
  EXPECT_EQ(responses[21].failure, HttpFailure::Connect);
  EXPECT_LE(server.ConnectionCount(), 3u) << "at most three connections to the one host";
}

// Transfers waiting for a free connection are not timed while they wait: each of these takes
// longer than the stall time-out, one after the other over the one connection allowed.
TEST(HttpClient, GetEachTimesATransferOnlyOnceItStarts) {
  LoopbackServer server;
  std::vector<std::string> urls;
  for (const char* path : {"/slow1", "/slow2", "/slow3"}) {
    // Eight bytes 50 ms apart take about 400 ms per transfer. The third waits about 800 ms for the
    // one connection, well past the 300 ms stall limit, so waiting must not be timed.
    server.Drip(path, 8, std::chrono::milliseconds(50));
    urls.push_back(server.Url(path));
  }
  HttpClientOptions options = ShortLimits();
  // Eight bytes per 400 ms window would fail the 100-byte speed rule of ShortLimits.
  options.limits.slowBytes = 1;
  HttpClient client(options);
  std::vector<HttpResponse> responses(urls.size());
  client.GetEach(urls, {1, 1}, [&](std::size_t index, HttpResponse&& response) {
    responses[index] = std::move(response);
  });
  for (const HttpResponse& response : responses) {
    EXPECT_TRUE(response.ok()) << response.failureText;
    EXPECT_EQ(response.body, "xxxxxxxx");
  }
}

TEST(HttpClient, GetEachStopsWhenAsked) {
  LoopbackServer server;
  server.Hang("/a", "x", 100);
  server.Hang("/b", "x", 100);
  HttpClientOptions options = ShortLimits();
  // A 10 second stall limit leaves the idle callback's Abort as the only thing that can end the
  // hanging transfers.
  options.limits.stallTimeout = std::chrono::milliseconds(10'000);
  int idleCalls = 0;
  options.idle = [&idleCalls] {
    return ++idleCalls < 3 ? TransferControl::Continue : TransferControl::Abort;
  };
  HttpClient client(options);
  const std::vector<std::string> urls = {server.Url("/a"), server.Url("/b"), server.Url("/c")};
  std::vector<HttpFailure> failures(urls.size(), HttpFailure::None);
  client.GetEach(urls, {1, 1}, [&](std::size_t index, HttpResponse&& response) {
    failures[index] = response.failure;
  });
  // All three report Aborted, /c too, though it has no route and, once fetched, would have given a
  // 404 response.
  EXPECT_EQ(failures, std::vector<HttpFailure>(3, HttpFailure::Aborted));
}

}  // namespace
}  // namespace pellucor
