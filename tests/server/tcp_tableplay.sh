#!/bin/bash
# Two headless clients at mahjong-room over TCP, both in trusteeship (they
# click trusteeship and restart whenever those show), on clocks that run
# SPEED times as fast as the real one, as does the room's. The room serves
# two players (--players 2), so the first hand waits for both clients however
# they start. The second client leaves early, mid-hand, and a new one comes at
# once: the chair is kept for the player who left it, so the newcomer sits
# down only between hands (it waits for the hand's end when it comes during
# one; the computer plays the hand on for the one who left). Prints the
# hands, drawn games, refusals and the chairs taken; exit code 1 unless HANDS
# hands ended with no refusal on any side, three seatings were made and the
# newcomer was given no play scene.
#   tcp_tableplay.sh BUILD_DIR [HANDS [SPEED [SEED]]]
set -u
build=$1
hands=${2:-20}
speed=${3:-20}
seed=${4:-3}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
cd "$build" || exit 1

client() {  # name frames
  exec timeout 900 ./program/mahjong-client --headless --speed "$speed" --room "127.0.0.1:$port" --frames "$2" \
    --click-whenever 104 --click-whenever 101 --trace "$work/$1.trace" > "$work/$1.log" 2>&1
}

start=$(date +%s.%N)
timeout 900 ./server/mahjong-room --port 0 --players 2 --seed "$seed" --hands "$hands" --speed "$speed" > "$work/room.log" 2>&1 &
room=$!
for _ in $(seq 100); do
  port=$(sed -n 's/^mahjong-room: listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$work/room.log")
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { echo "the room did not start"; cat "$work/room.log"; exit 1; }

# 3,000,000 frames are far more than the run needs: the clients end once
# the room closes. The leaver stays 150 s of its clock, inside the
# first hand.
client a 3000000 &
first=$!
client b1 9000 &
wait $!
client b2 3000000 &
second=$!
# Each client ends with its link: when the room ends after its hands, or
# when the room drops it. A room that outlives both waits for players who
# are gone, and the run fails at once rather than at the timeout.
wait "$first" "$second"
end=$(date +%s.%N)
for _ in $(seq 50); do
  kill -0 "$room" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$room" 2>/dev/null; then
  echo "the room is still running after both clients ended"
  kill "$room"
fi
wait "$room"
roomStatus=$?

ended=$(grep -c '^local table: hand [0-9]*: ' "$work/room.log")
drawn=$(grep -c '^local table: hand [0-9]*: drawn' "$work/room.log")
tableRefusals=$(grep -c 'refused' "$work/room.log")
clientRefusals=$(cat "$work"/a.log "$work"/b1.log "$work"/b2.log | grep -c -e '^gameclientdlg: ' -e 'Assertion failed')
# The play scene is far longer than the free scene's few bytes: the newcomer
# gets none.
playScenes=$(grep -c 'in main 1 sub 7 (scene), [0-9][0-9][0-9][0-9]* bytes' "$work/b2.trace")
waited=$(grep -c "a client waits for the hand's end" "$work/room.log")
seats=$(grep -c 'a client takes chair' "$work/room.log")
echo "hands: $ended (asked for $hands), drawn games: $drawn, wins: $((ended - drawn))"
echo "refusals: by the table $tableRefusals, by the clients $clientRefusals"
echo "chairs taken by a client: $seats; the newcomer waited: $waited; its play scenes: $playScenes"
grep -e '^mahjong-room: [0-9]' -e 'client is gone' -e 'client is dropped' "$work/room.log"
awk -v s="$start" -v e="$end" -v h="$ended" -v x="$speed" \
  'BEGIN { if (h > 0) printf "time per hand: %.1f s on the table'"'"'s clock, %.2f s real\n", (e - s) * x / h, (e - s) / h }'
grep -h -e '^gameclientdlg: ' -e 'refused' "$work"/*.log | head -5
[ "$roomStatus" -eq 0 ] && [ "$ended" -ge "$hands" ] && [ "$tableRefusals" -eq 0 ] && [ "$clientRefusals" -eq 0 ] &&
  [ "$seats" -eq 3 ] && [ "$playScenes" -eq 0 ]
