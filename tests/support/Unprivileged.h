#pragma once
// Runs a test's step in a child process that may not read or write what only its owner may: root may
// touch any file, so under root the child becomes the user nobody first. Files the step needs must be
// reachable by others.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// The step's return value as the child's exit status, or -1 when the child did not exit normally.
inline int RunUnprivileged(const std::function<int()>& step) {
    constexpr uid_t Nobody = 65534;
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) _exit(125);
        _exit(step());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
