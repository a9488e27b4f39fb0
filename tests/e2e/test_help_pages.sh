# The help from the main menu, with the mouse moved and clicked as a player
# does: the four pages in turn (PREVIOUS PAGE does nothing on the first,
# NEXT PAGE nothing on the last), EXIT FROM HELP back to the main menu, and
# the page last seen shown again at the next visit.
source "$(dirname "$0")/../harness/lib.sh"

start_game
wait_for_window 30 >/dev/null
wait_for_screen main 60

# Button centres, screen pixels.
help="640 428"; previous="105 646"; next="919 646"; exit_help="512 646"

click_for_screen help1 60 $help
click_game $previous
wait_for_screen help1 2
for page in 2 3 4; do
    click_for_screen help$page 60 $next
done
click_game $next
wait_for_screen help4 2
click_for_screen help3 60 $previous
click_for_screen main 60 $exit_help
click_for_screen help3 60 $help
click_for_screen main 60 $exit_help

stop_game
no_errors_logged
echo "help pages from the main menu: ok"
