#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace testing_support {

// A user whom file permissions bind, for tests of write protection. Under root (as in CI) it is
// a uid that names no account, taken on by a child process; otherwise it is the user running the
// tests, who is bound already.
class UnprivilegedUser {
 public:
  UnprivilegedUser() : uid_(::geteuid()) {
    if (uid_ != 0) return;
    uid_ = 61000;
    while (::getpwuid(uid_) != nullptr || ::getgrgid(uid_) != nullptr) ++uid_;
  }

  uid_t uid() const { return uid_; }

  // Hands path to this user (nothing to do when it is the running user); false when that failed.
  bool own(const std::string& path) const {
    return ::geteuid() != 0 || ::chown(path.c_str(), uid_, uid_) == 0;
  }

  // Runs body as this user and returns what it returned: in a child process when the tests run
  // as root, else here. A child that cannot give up root reports that instead.
  std::string run(const std::function<std::string()>& body) const {
    if (::geteuid() != 0) return body();
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(channel[0]);
      std::string result = ::setgroups(0, nullptr) == 0 && ::setresgid(uid_, uid_, uid_) == 0 &&
                                   ::setresuid(uid_, uid_, uid_) == 0 && ::geteuid() == uid_
                               ? body()
                               : "could not give up root";
      [[maybe_unused]] const ssize_t written = ::write(channel[1], result.data(), result.size());
      ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
  }

 private:
  uid_t uid_;
};

}  // namespace testing_support
