// Preloaded into the process under test (LD_PRELOAD): the first
// LUMIDOR_TEST_THREAD_STARTS thread creations succeed and every later one
// fails with EAGAIN, whichever part of the process asks (Qt's pool, a
// QThread, std::thread, the inference runtime), as when another process
// takes the system's last threads while this one runs.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdlib.h>

typedef int (*create_fn)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

static atomic_int started;
static int allowed = -1;

__attribute__((constructor)) static void readLimit(void)
{
    const char* text = getenv("LUMIDOR_TEST_THREAD_STARTS");
    if (text && *text)
        allowed = atoi(text);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*routine)(void*), void* arg)
{
    static create_fn real;
    if (!real)
        real = (create_fn)dlsym(RTLD_NEXT, "pthread_create");
    if (allowed >= 0 && atomic_fetch_add(&started, 1) >= allowed)
        return EAGAIN;
    return real(thread, attr, routine, arg);
}
