// Plays one of the scenes that isql and pyodbc cannot, on the data source "demo" or with the
// small driver.

#include <pthread.h>
#include <sqlext.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

SQLHDBC connect(std::string source, uintptr_t odbcVersion, bool quiet = false) {
  SQLHENV environment = nullptr;
  SQLHDBC connection = nullptr;
  SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &environment);
  SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<void*>(odbcVersion), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection);
  auto* name = reinterpret_cast<SQLCHAR*>(source.data());
  const SQLRETURN result = SQLConnect(connection, name, SQL_NTS, nullptr, 0, nullptr, 0);
  if (!quiet) std::printf("connect %d\n", result);
  return connection;
}

// Prints all that a diagnostic function gives, and errno.
template <typename Unit>
void show(auto call) {
  Unit state[6] = {};
  alignas(SQLLEN) Unit text[128] = {};
  SQLINTEGER native = -1;
  SQLSMALLINT length = -1;
  errno = EDOM;
  const SQLRETURN result = call(state, &native, text, &length);
  std::printf("result %d, errno %d", result, errno);
  if (SQL_SUCCEEDED(result)) {
    std::printf(", %s, native %d, length %d, %s", std::string(state, state + 5).c_str(),
                static_cast<int>(native), length, std::string(text, std::end(text)).c_str());
  }
  std::puts("");
}

template <typename Unit>
void showDiagnostics(SQLHDBC connection, auto getRecord, auto getField) {
  for (const SQLSMALLINT record : {0, 1, 2}) {
    for (const SQLSMALLINT size : {20, 128}) {
      show<Unit>([&](Unit* state, SQLINTEGER* native, Unit* text, SQLSMALLINT* length) {
        return getRecord(SQL_HANDLE_DBC, connection, record, state, native, text, size, length);
      });
    }
  }
  for (const SQLSMALLINT field :
       {SQL_DIAG_NUMBER, SQL_DIAG_SQLSTATE, SQL_DIAG_NATIVE, SQL_DIAG_MESSAGE_TEXT,
        SQL_DIAG_CLASS_ORIGIN, SQL_DIAG_SUBCLASS_ORIGIN, SQL_DIAG_SERVER_NAME}) {
    for (const SQLSMALLINT size : {0, 7, 128}) {
      // Into no room, the driver manager reads these two past their end.
      const bool unsafe = field == SQL_DIAG_SQLSTATE || field == SQL_DIAG_MESSAGE_TEXT;
      if (size == 0 && unsafe) continue;
      show<Unit>([&](Unit*, SQLINTEGER*, Unit* text, SQLSMALLINT* length) {
        const SQLSMALLINT record = field == SQL_DIAG_NUMBER ? 0 : 1;
        return getField(SQL_HANDLE_DBC, connection, record, field, text, size * sizeof(Unit),
                        length);
      });
    }
  }
}

// The driver knows nothing of ODBC 3.8, which earns the connect a warning.
void warnings() {
  static SQLHDBC connection = connect("demo", SQL_OV_ODBC3_80);
  showDiagnostics<SQLCHAR>(connection, SQLGetDiagRec, SQLGetDiagField);
  showDiagnostics<SQLWCHAR>(connection, SQLGetDiagRecW, SQLGetDiagFieldW);
  for (int i = 0; i < 2; ++i) {
    show<SQLCHAR>([](SQLCHAR* state, SQLINTEGER* native, SQLCHAR* text, SQLSMALLINT* length) {
      return SQLError(nullptr, connection, nullptr, state, native, text, 128, length);
    });
  }
  SQLSetConnectAttr(connection, SQL_ATTR_AUTOCOMMIT, nullptr, 0);
  showDiagnostics<SQLCHAR>(connection, SQLGetDiagRec, SQLGetDiagField);
  SQLDisconnect(connection);  // the side file is written before it
}

// Calls that the driver manager answers without the driver leave the connect's warning in place.
void answered() {
  SQLHDBC connection = connect("demo", SQL_OV_ODBC3_80);
  SQLUINTEGER tracing = 7;
  std::printf("trace %d, ", SQLGetConnectAttr(connection, SQL_ATTR_TRACE, &tracing, 0, nullptr));
  std::printf("%u\n", static_cast<unsigned>(tracing));
  showDiagnostics<SQLCHAR>(connection, SQLGetDiagRec, SQLGetDiagField);
  SQLCHAR version[64] = {};
  std::printf("version %d\n", SQLGetInfo(connection, SQL_DM_VER, version, sizeof version, nullptr));
  showDiagnostics<SQLCHAR>(connection, SQLGetDiagRec, SQLGetDiagField);
  std::printf("disconnect %d\n", SQLDisconnect(connection));
}

void smallDriver() {
  static SQLHDBC connection = connect("small", SQL_OV_ODBC3);
  showDiagnostics<SQLCHAR>(connection, SQLGetDiagRec, SQLGetDiagField);
  SQLDisconnect(connection);
}

// Another thread asks for information while the small driver answers the first question for the
// side file, which is asked before the call that follows the connect. Where nothing asks the
// driver, the other thread asks nothing either.
void asksDuringSideFile() {
  int answering[2] = {};
  int resume[2] = {};
  if (pipe(answering) != 0 || pipe(resume) != 0) std::abort();
  setenv("SMALL_DRIVER_PAUSE",
         (std::to_string(answering[1]) + " " + std::to_string(resume[0])).c_str(), 1);
  std::thread asker([&] {
    char word = 0;
    if (read(answering[0], &word, 1) != 1) return;
    SQLGetInfo(nullptr, SQL_DBMS_NAME, nullptr, 0, nullptr);
    static_cast<void>(write(resume[1], &word, 1));
  });
  SQLDisconnect(connect("small", SQL_OV_ODBC3));
  close(answering[1]);
  asker.join();
}

// Eight threads make the process's first ODBC calls at the same moment.
void callsTogether() {
  constexpr int kThreads = 8;
  pthread_barrier_t start;
  pthread_barrier_init(&start, nullptr, kThreads);
  std::thread threads[kThreads];
  for (std::thread& thread : threads) {
    thread = std::thread([&] {
      SQLHENV environment = nullptr;
      pthread_barrier_wait(&start);
      const SQLRETURN allocated = SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &environment);
      if (allocated != SQL_SUCCESS || SQLFreeHandle(SQL_HANDLE_ENV, environment) != SQL_SUCCESS) {
        std::abort();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  pthread_barrier_destroy(&start);
}

// Eight threads connect at once, half of them to each driver, 25 times.
void connectsAtOnce() {
  std::barrier together(8);
  std::vector<std::jthread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, source = i % 2 == 0 ? "demo" : "small"] {
      for (int round = 0; round < 25; ++round) {
        together.arrive_and_wait();
        SQLHDBC connection = connect(source, SQL_OV_ODBC3, true);
        SQLDisconnect(connection);
        SQLFreeHandle(SQL_HANDLE_DBC, connection);
      }
    });
  }
}

// Forks and exits while another thread is calling.
void forks() {
  static std::atomic<bool> calling = false;
  std::thread([] {
    for (;; calling = true) SQLCancel(nullptr);
  }).detach();
  while (!calling) std::this_thread::yield();

  SQLFetch(nullptr);
  for (int i = 0; i < 10; ++i) {
    if (fork() == 0) {
      SQLExecute(nullptr);
      std::exit(0);
    }
    wait(nullptr);
  }
  SQLMoreResults(nullptr);
}

// The child closes all descriptors, and opens a file of its own under each number.
void becomesDaemon() {
  SQLFetch(nullptr);
  if (fork() != 0) {
    wait(nullptr);
    return;
  }
  closefrom(STDERR_FILENO + 1);
  for (int i = 0; i < 10; ++i) dup(STDOUT_FILENO);
  SQLFetch(nullptr);
}

void cancelsThread() {
  std::thread([] {
    pthread_cancel(pthread_self());
    SQLFetch(nullptr);
  }).join();
  SQLFetch(nullptr);
}

void limitsFileSize() {
  const rlimit limit{1000, 1000};
  setrlimit(RLIMIT_FSIZE, &limit);
  for (int i = 0; i < 20; ++i) SQLFetch(nullptr);
}

// A limit that comes after the trace is open raises its signal inside the tracer's write.
void callsAndExitsInSignal() {
  SQLFetch(nullptr);
  std::signal(SIGXFSZ, [](int) {
    SQLCancel(nullptr);
    std::exit(0);
  });
  limitsFileSize();
  std::abort();
}

}  // namespace

int main(int, char** arguments) {
  const std::string scene = arguments[1];
  if (scene == "warnings") warnings();
  if (scene == "forks") forks();
  if (scene == "together") callsTogether();
  if (scene == "answered") answered();
  if (scene == "connects") connectsAtOnce();
  if (scene == "driver") smallDriver();
  if (scene == "asks") asksDuringSideFile();
  if (scene == "daemon") becomesDaemon();
  if (scene == "cancel") cancelsThread();
  if (scene == "limit") limitsFileSize();
  if (scene == "signal") callsAndExitsInSignal();
}
