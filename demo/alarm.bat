#!/bin/sh
# The demo plant's alarm program: one line per alarm in alarm.log beside the
# document. Arguments: $1 1 begins / 0 ends, $2 type (0 instrument, 1 link,
# 2 whole network), $3 address, $4 room name, $5 alarm code, $6 alarm name.
echo "$(date '+%Y-%m-%d %H:%M:%S') begins=$1 type=$2 address=$3 room=$4 code=$5 alarm=$6" >> "$(dirname "$0")/alarm.log"
