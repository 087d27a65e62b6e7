// Preloaded into the process under test (LD_PRELOAD): no more than
// LUMIDOR_TEST_THREAD_LIMIT threads besides the main one run at once, and
// pthread_create fails beyond them with EAGAIN, as it does where the
// system's thread limit or the address space for stacks runs out. Every
// thread of the process starts through it, Qt's, the inference runtime's and
// the C++ library's alike.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdlib.h>

typedef int (*create_fn)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

static atomic_int running;
static pthread_key_t endKey;
static pthread_once_t once = PTHREAD_ONCE_INIT;
static int limit = -1;

// Runs as the thread ends, however it ends (return, pthread_exit, cancel).
static void threadEnded(void* unused)
{
    (void)unused;
    atomic_fetch_sub(&running, 1);
}

static void setUp(void)
{
    const char* text = getenv("LUMIDOR_TEST_THREAD_LIMIT");
    limit = text && *text ? atoi(text) : -1;
    pthread_key_create(&endKey, threadEnded);
}

struct Start {
    void* (*routine)(void*);
    void* arg;
};

static void* run(void* p)
{
    struct Start s = *(struct Start*)p;
    free(p);
    pthread_setspecific(endKey, &running);
    return s.routine(s.arg);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*routine)(void*), void* arg)
{
    static create_fn real;
    if (!real)
        real = (create_fn)dlsym(RTLD_NEXT, "pthread_create");
    pthread_once(&once, setUp);
    if (limit < 0)
        return real(thread, attr, routine, arg);
    if (atomic_fetch_add(&running, 1) >= limit) {
        atomic_fetch_sub(&running, 1);
        return EAGAIN;
    }
    struct Start* s = malloc(sizeof *s);
    if (!s) {
        atomic_fetch_sub(&running, 1);
        return EAGAIN;
    }
    s->routine = routine;
    s->arg = arg;
    const int rc = real(thread, attr, run, s);
    if (rc != 0) {
        free(s);
        atomic_fetch_sub(&running, 1);
    }
    return rc;
}
