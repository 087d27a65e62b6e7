# Shared environment of the project's scripts (sourced, not run).
LUMIDOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Fetched run-time dependencies live outside the source tree so that every
# clone on this machine reuses them and nothing binary is ever committed.
: "${LUMIDOR_DEPS:=$HOME/.cache/lumidor-deps}"
: "${CCACHE_DIR:=$HOME/.cache/ccache}"
: "${LUMIDOR_JOBS:=$(nproc)}"
export LUMIDOR_ROOT LUMIDOR_DEPS CCACHE_DIR LUMIDOR_JOBS
# Let clones in other folders (CI) reuse the compiler cache: paths below the
# source root are hashed relative to it.
: "${CCACHE_BASEDIR:=$LUMIDOR_ROOT}"
: "${CCACHE_NOHASHDIR:=1}"
: "${CCACHE_MAXSIZE:=8G}"
export CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_MAXSIZE
