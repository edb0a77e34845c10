#include "net/login_packet_pipe.h"
#include "net/socket.h"
#include "net/tcp_pipe.h"
#include "net/tls_pipe.h"

namespace zu {

ZuSock* ZuSock::createSocket(ZuProtocolType type) {
  switch (type) {
    case ZuProtocolType::Tcp: return new ZuTCPIP;
    case ZuProtocolType::Tls: return new ZuSSLSock;
    case ZuProtocolType::TlsInLoginPackets: return new ZuSSLSS;
  }
  return nullptr;
}

}  // namespace zu
