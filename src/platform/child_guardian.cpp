#include "platform/child_guardian.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <vector>

#include "platform/descriptor.h"

namespace grove {
namespace {

/// The program's end of the socket to the guardian. Set before there is a second thread, and only read after.
Descriptor guardian;

constexpr int kGuardianSocket = 3;

int open_process(pid_t id) {
  return static_cast<int>(::syscall(SYS_pidfd_open, id, 0));
}

/// One message names one child's group and carries a descriptor of the child itself.
struct Message {
  msghdr header{};
  iovec body{};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))]{};

  explicit Message(pid_t& id) {
    // The header points into the message itself, which therefore stays where it is.
    body = {&id, sizeof id};
    header.msg_iov = &body;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
  }
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;
};

/// The guardian holds nothing of ours but its socket: no catalog, no pipe that someone waits on to end, no folder
/// that would keep a drive from being unmounted. Signals meant for the program's group or terminal pass it by.
void detach_guardian(int socket) {
  ::setpgid(0, 0);
  ::prctl(PR_SET_NAME, "grove-guardian");
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU}) {
    std::signal(signal, SIG_IGN);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (::chdir("/") != 0) ::_exit(1);

  // Out of the way first: a program started without standard streams has its socket among them.
  constexpr int kFirstFreeNumber = 10;
  const int moved = ::fcntl(socket, F_DUPFD, kFirstFreeNumber);
  const int null_device = ::open("/dev/null", O_RDWR);
  if (moved < 0 || null_device < 0) ::_exit(1);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(null_device, stream);
  ::dup2(moved, kGuardianSocket);
  ::close_range(kGuardianSocket + 1, ~0U, 0);
}

struct GuardedChild {
  pid_t group;
  int process;
};

/// Answers false at the end of the socket, once every message before it has been read.
bool receive(std::vector<GuardedChild>& children) {
  pid_t id = 0;
  Message message(id);
  const ssize_t count = ::recvmsg(kGuardianSocket, &message.header, MSG_CMSG_CLOEXEC);
  if (count < 0) return errno == EINTR || errno == EAGAIN;
  if (count == 0) return false;
  const cmsghdr* control = CMSG_FIRSTHDR(&message.header);
  if (!control || control->cmsg_type != SCM_RIGHTS) return true;
  int process = -1;
  std::memcpy(&process, CMSG_DATA(control), sizeof process);
  if (count == sizeof id && id > 0) {
    children.push_back({id, process});
  } else {
    ::close(process);
  }
  return true;
}

bool has_exited(int process) {
  pollfd watch{process, POLLIN, 0};
  return ::poll(&watch, 1, 0) != 0;
}

[[noreturn]] void guard(int socket) {
  detach_guardian(socket);
  std::vector<GuardedChild> children;
  while (true) {
    std::vector<pollfd> watched{{kGuardianSocket, POLLIN, 0}};
    for (const GuardedChild& child : children) watched.push_back({child.process, POLLIN, 0});
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      // Unable to watch, it gives up its post rather than kill the children of a program that may still run.
      if (errno != EINTR) ::_exit(1);
      continue;
    }

    // A child that has ended was the program's to reap, and to end its group with.
    for (std::size_t i = watched.size() - 1; i > 0; --i) {
      if (watched[i].revents == 0) continue;
      ::close(children[i - 1].process);
      children.erase(children.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
    if (watched[0].revents != 0 && !receive(children)) break;
  }

  // The program is gone. A group's number cannot pass to another process while its leader has not been reaped, and
  // only the program or, now, init reaps it: so a group is ended only if its leader still runs at this moment.
  for (const GuardedChild& child : children) {
    if (!has_exited(child.process)) ::kill(-child.group, SIGKILL);
  }
  ::_exit(0);
}

}  // namespace

void start_child_guardian() {
  if (guardian.is_open()) return;
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return;
  Descriptor ours(ends[0]);
  Descriptor theirs(ends[1]);
  const pid_t id = ::fork();
  if (id == 0) guard(theirs.number());
  // Without a guardian the program still works; only a kill would leave its tools running.
  if (id > 0) guardian = std::move(ours);
}

void guard_child(pid_t id) {
  if (!guardian.is_open()) return;
  const int process = open_process(id);
  if (process < 0) return;
  const Descriptor owned(process);

  Message message(id);
  auto* control = CMSG_FIRSTHDR(&message.header);
  control->cmsg_level = SOL_SOCKET;
  control->cmsg_type = SCM_RIGHTS;
  control->cmsg_len = CMSG_LEN(sizeof process);
  std::memcpy(CMSG_DATA(control), &process, sizeof process);
  // A guardian that has been killed costs only its protection; the child runs all the same.
  while (::sendmsg(guardian.number(), &message.header, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

}  // namespace grove
