/*
 * Measures how fast ZuTCPIP and ZuSSLSock carry data over loopback, against send and recv and
 * against OpenSSL on a bare socket. A Channel hides the kind of connection behind two functions,
 * so that client and server run the same transferAll with opposite directions first. The client
 * times the transfer alone, after the connection is made. Each measurement has a server of its
 * own, and the best round of each side counts.
 */
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "net/tls_peer.h"
#include "net/tls_pipe.h"
#include "support/comparison.h"
#include "support/loopback.h"

namespace zu::bench {
namespace {

using test::LoopbackServer;
using test::PeerSocket;

// Less than the 16,384 bytes of plain text that one TLS record may hold, so a piece given to
// SSL_write fits in one record.
constexpr size_t kPiece = 16000;
constexpr size_t kPieces = 4096;
constexpr int kRounds = 21;

// One end of a connection. Each call transfers up to a piece, and gives the count.
struct Channel {
  std::function<long(uint8_t*)> send;
  std::function<long(uint8_t*)> receive;

  // The two ends must pass opposite values. If both received first, each would wait for the other;
  // if both sent first, both could block on full socket buffers.
  void transferAll(bool sendFirst) const {
    std::vector<uint8_t> piece(kPiece);
    for (const auto& transfer : {sendFirst ? send : receive, sendFirst ? receive : send}) {
      // Counts bytes, not calls, because a read may return less than a piece.
      for (size_t done = 0; done < kPiece * kPieces;) {
        const long count = transfer(piece.data());
        // Stops on errors and on a closed connection. A negative count would also wrap around when
        // added to the unsigned total.
        require(count > 0);
        done += count;
      }
    }
  }

  double secondsForUploadAndDownload() const {
    return secondsFor([this] { transferAll(true); });
  }
};

Channel channelOf(int socket) {
  return {[=](uint8_t* piece) { return send(socket, piece, kPiece, 0); },
          [=](uint8_t* piece) { return recv(socket, piece, kPiece, 0); }};
}

Channel channelOf(SSL* session) {
  return {[=](uint8_t* piece) { return SSL_write(session, piece, kPiece); },
          [=](uint8_t* piece) { return SSL_read(session, piece, kPiece); }};
}

Channel channelOf(ZuSock* pipe) {
  return {[=](uint8_t* piece) {
            // The pipe reports a status without a count, so success counts as the whole piece and
            // failure as 0, which transferAll rejects.
            return pipe->writePipe(piece, kPiece, false) == ZuNetStatus::Ok ? kPiece : 0;
          },
          [=](uint8_t* piece) {
            uint32_t got = 0;
            return pipe->readPipe(piece, kPiece, &got, false) == ZuNetStatus::Ok ? got : 0;
          }};
}

void open(ZuSock& pipe, const LoopbackServer& server) {
  require(pipe.openPipe(server.port(), nullptr, server.host(), nullptr) == ZuNetStatus::Ok);
}

// The bare side borrows a pipe's socket, so that both have the same options.
int openBare(ZuTCPIP& owner, const LoopbackServer& server) {
  // The owner keeps the socket, so it has to live for as long as the caller uses the descriptor.
  open(owner, server);
  return owner.connection()->socket;
}

using Client = std::function<double(const LoopbackServer&)>;

// Each end keeps to a core of its own, so that where the scheduler puts the two threads does not
// swing the figures from one round to the next.
class CorePinning {
 public:
  explicit CorePinning(int core) {
    // Remembers the thread's mask, which the destructor puts back. The pinning thus lasts for a
    // scope and must end on the thread that began it.
    pthread_getaffinity_np(pthread_self(), sizeof(before_), &before_);
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(core, &only);
    pthread_setaffinity_np(pthread_self(), sizeof(only), &only);
  }
  CorePinning(const CorePinning&) = delete;
  ~CorePinning() { pthread_setaffinity_np(pthread_self(), sizeof(before_), &before_); }

 private:
  cpu_set_t before_;
};

constexpr int kClientCore = 0;
constexpr int kServerCore = 1;

void compareThroughput(benchmark::State& state, const std::function<void(PeerSocket&)>& serve,
                       const Client& ours, const std::string& peerName, const Client& peer) {
  const auto pinnedServe = [&](PeerSocket& client) {
    // Affinity belongs to a thread, so the server's end has to pin itself from within its own
    // callback.
    const CorePinning pinning(kServerCore);
    serve(client);
  };
  const auto megabytesPerSecond = [&](const Client& client) {
    // Both directions together are 2 * 16,000 * 4,096 bytes, or 131 MB: a client that takes 0.05 s
    // reaches about 2,621 MB/s. The temporary server lives until the client has returned.
    return 2.0 * kPiece * kPieces / 1e6 / client(LoopbackServer(pinnedServe));
  };
  const CorePinning pinning(kClientCore);
  double ourBest = 0;
  double peerBest = 0;
  for (int round = 0; round < kRounds; ++round) {
    // These are rates, so the best is the greatest. The sides take turns, so that a slow spell of
    // the machine is likely to touch both.
    ourBest = std::max(ourBest, megabytesPerSecond(ours));
    peerBest = std::max(peerBest, megabytesPerSecond(peer));
  }
  report(state, ourBest, peerName, peerBest, "MB/s", atLeast(0.9));
}

ZU_COMPARISON(TcpPipeThroughput) {
  const auto serve = [](PeerSocket& client) { channelOf(client.get()).transferAll(false); };
  const auto ours = [](const LoopbackServer& server) {
    ZuTCPIP pipe;
    open(pipe, server);
    return channelOf(&pipe).secondsForUploadAndDownload();
  };
  const auto bare = [](const LoopbackServer& server) {
    ZuTCPIP owner;
    return channelOf(openBare(owner, server)).secondsForUploadAndDownload();
  };
  compareThroughput(state, serve, ours, "send/recv", bare);
}

ZU_COMPARISON(TlsPipeThroughput) {
  const test::Identity identity({});
  const auto serve = [&](PeerSocket& client) {
    test::TlsPeer peer(identity);
    require(peer.accept(client));
    channelOf(peer.session()).transferAll(false);
  };
  const auto ours = [](const LoopbackServer& server) {
    ZuSSLSock pipe;
    // The bare client does not check the certificate either, as a new SSL_CTX starts without
    // verification of the peer.
    pipe.tlsOptions().validation = Validation::None;
    open(pipe, server);
    return channelOf(&pipe).secondsForUploadAndDownload();
  };
  const auto bare = [](const LoopbackServer& server) {
    // Declared before the session, so it is destroyed after it. SSL_set_fd leaves the closing of
    // the socket to others, so SSL_free does not take it from the owner.
    ZuTCPIP owner;
    const Owned<SSL_CTX, SSL_CTX_free> context(SSL_CTX_new(TLS_client_method()));
    const Owned<SSL, SSL_free> session(SSL_new(context.get()));
    require(SSL_set_fd(session.get(), openBare(owner, server)) == 1 &&
            SSL_connect(session.get()) == 1);
    return channelOf(session.get()).secondsForUploadAndDownload();
  };
  compareThroughput(state, serve, ours, "OpenSSL", bare);
}

}  // namespace
}  // namespace zu::bench
