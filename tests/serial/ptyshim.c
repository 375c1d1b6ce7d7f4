/* Loaded with LD_PRELOAD into Wine for the serial tests: a pseudo-terminal has no modem
   lines, so the modem status read fails there and Wine's port event wait ends at once.
   This answers that read on a pty with CTS, DSR and CD on; every other call is passed
   through unchanged. Built for both word sizes (the 32-bit Wine calls __ioctl_time64). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <termios.h>

typedef int (*ioctl_fn)(int, unsigned long, ...);

static int answer_modem(int fd, unsigned long request, void *arg, int result) {
  if (result == 0 || request != TIOCMGET || !arg) return result;
  struct termios t;
  if (tcgetattr(fd, &t) != 0) return result; /* not a terminal: the failure stands */
  *(int *)arg = TIOCM_CTS | TIOCM_DSR | TIOCM_CAR;
  errno = 0;
  return 0;
}

static int call(const char *name, int fd, unsigned long request, void *arg) {
  ioctl_fn real = (ioctl_fn)dlsym(RTLD_NEXT, name);
  if (!real) {
    errno = ENOSYS;
    return -1;
  }
  return answer_modem(fd, request, arg, real(fd, request, arg));
}

int ioctl(int fd, unsigned long request, ...) {
  va_list ap;
  va_start(ap, request);
  void *arg = va_arg(ap, void *);
  va_end(ap);
  return call("ioctl", fd, request, arg);
}

int __ioctl_time64(int fd, unsigned long request, ...) {
  va_list ap;
  va_start(ap, request);
  void *arg = va_arg(ap, void *);
  va_end(ap);
  return call("__ioctl_time64", fd, request, arg);
}
