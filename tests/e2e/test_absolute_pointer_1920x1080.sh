# Xvfb screen: 1920x1080x24
# The absolute pointer's road of test_absolute_pointer.sh on a 1920x1080
# screen: the pointer's screen pixels reach the cursor through the same
# scaling and bars as the picture.
source "$(dirname "$0")/test_absolute_pointer.sh"
