#!/usr/bin/env bash
# Stops a script started with sudo in a checkout that belongs to another
# user, before it builds or writes anything: whatever it made would belong
# to root, and the owner could no longer build there. The scripts run as
# their user and ask for sudo only to install packages. Root in a checkout
# of its own (CI's fresh clone) goes on, and so does root without sudo in
# anyone's checkout (a container on a mounted folder).
#
# Sourced first by every top-level script:
#   source "$(dirname "$0")/checkout-owner.sh"
# Run with the checkout's owner, the caller and the SUDO_UID the caller
# inherited (empty when not started with sudo), it only answers, by its exit
# status and the message:
#   bash scripts/checkout-owner.sh OWNER_UID CALLER_UID SUDO_UID

# OWNER_UID CALLER_UID SUDO_UID SCRIPT
refuse_another_owner() {
  if [[ -n $3 && $1 != "$2" ]]; then
    local owner
    owner=$(id -nu "$1" 2>/dev/null) || owner="uid $1"
    echo "$4: started with sudo in a checkout that belongs to $owner:" \
      "run it as yourself; it asks for sudo only to install packages" >&2
    return 1
  fi
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  if (($# != 3)); then
    echo "usage: $0 OWNER_UID CALLER_UID SUDO_UID" >&2
    exit 2
  fi
  refuse_another_owner "$1" "$2" "$3" "$(basename "$0")"
  exit
fi
refuse_another_owner "$(stat -c %u "$(dirname "${BASH_SOURCE[0]}")/..")" "$(id -u)" "${SUDO_UID:-}" \
  "$(basename "$0")" || exit 1
unset -f refuse_another_owner
