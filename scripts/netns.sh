#!/usr/bin/env bash
# The processor's Wi-Fi module stand-in: a network namespace of our own holding the
# module's default address, reached from here through a veth pair.
#   netns.sh up      creates it (idempotent)
#   netns.sh down    removes it
#   netns.sh exec CMD...  runs CMD inside it
set -euo pipefail
NS="${TK57_NETNS:-tk57dev}"
HOSTIF="${TK57_HOSTIF:-tk57h0}"
DEVIF="${TK57_DEVIF:-tk57d0}"
HOST_ADDR=10.10.100.100/24
DEV_ADDR=10.10.100.254/24

case "${1:-}" in
  up)
    if ! ip netns list | grep -qw "$NS"; then
      ip netns add "$NS"
      ip link add "$HOSTIF" type veth peer name "$DEVIF"
      ip link set "$DEVIF" netns "$NS"
      ip addr add "$HOST_ADDR" dev "$HOSTIF"
      ip link set "$HOSTIF" up
      ip netns exec "$NS" ip addr add "$DEV_ADDR" dev "$DEVIF"
      ip netns exec "$NS" ip link set "$DEVIF" up
      ip netns exec "$NS" ip link set lo up
    fi
    ;;
  down)
    ip link del "$HOSTIF" 2>/dev/null || true
    ip netns del "$NS" 2>/dev/null || true
    ;;
  exec)
    shift
    exec ip netns exec "$NS" "$@"
    ;;
  *)
    echo "usage: $0 up|down|exec CMD..." >&2
    exit 2
    ;;
esac
