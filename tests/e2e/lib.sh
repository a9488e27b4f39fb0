# The end-to-end helpers live in tests/harness/lib.sh; a script sources that
# file directly. This one only forwards for scripts written before the move.
source "$(dirname "${BASH_SOURCE[0]}")/../harness/lib.sh"
