// Preloaded into tarvex-console by the stream tests (LD_PRELOAD), it stands
// between the program and write() on one descriptor and does there what
// devices and kernels do now and then, which no shell redirection brings
// about at will. Set in the environment:
//   TARVEX_WRITE_FD=N     the descriptor (1, standard output, by default)
//   TARVEX_WRITE_MOST=N   each write takes at most N bytes: a short write
//   TARVEX_WRITE_ERRNO=N  each write fails with errno N
//   TARVEX_WRITE_NOTHING=1 each write takes no byte and reports no error
//   TARVEX_WRITE_LOG=FILE each write's size, a line each, appended to FILE
// Other descriptors, and the log itself, are written as they are.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Write = ssize_t (*)(int, const void *, size_t);

Write realWrite()
{
    static const Write real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    return real;
}

long setting(const char *name, long otherwise)
{
    const char *value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : otherwise;
}

void log(size_t size)
{
    const char *path = std::getenv("TARVEX_WRITE_LOG");
    if (!path || !*path)
        return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%zu\n", size);
    realWrite()(fd, line, static_cast<size_t>(length));
    close(fd);
}

} // namespace

extern "C" ssize_t write(int fd, const void *bytes, size_t size)
{
    if (fd != setting("TARVEX_WRITE_FD", 1))
        return realWrite()(fd, bytes, size);
    log(size);
    if (const long error = setting("TARVEX_WRITE_ERRNO", 0)) {
        errno = static_cast<int>(error);
        return -1;
    }
    if (setting("TARVEX_WRITE_NOTHING", 0))
        return 0;
    const long most = setting("TARVEX_WRITE_MOST", 0);
    if (most > 0 && size > static_cast<size_t>(most))
        size = static_cast<size_t>(most);
    return realWrite()(fd, bytes, size);
}
