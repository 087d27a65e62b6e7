# Shared environment of the project's scripts (sourced, not run).
LUMIDOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Fetched run-time dependencies live outside the source tree so that every
# clone on this machine reuses them and nothing binary is ever committed.
: "${LUMIDOR_DEPS:=$HOME/.cache/lumidor-deps}"
: "${CCACHE_DIR:=$HOME/.cache/ccache}"
: "${LUMIDOR_JOBS:=$(nproc)}"
export LUMIDOR_ROOT LUMIDOR_DEPS CCACHE_DIR LUMIDOR_JOBS
