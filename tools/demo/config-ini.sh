#!/usr/bin/env bash
# config-ini.sh OFFICE_URL BROKER_PORT: the config.ini of a demo client (run-client.sh, tests/e2e):
# every URL on the demo back office, the broker's port, the local audio/video backend.
set -euo pipefail
office=$1 broker_port=$2
cat <<INI
; Written for the demo by tools/demo/config-ini.sh.
[Config]
OnlineType=0
StudentUrl=$office/student
TeacherUrl=$office/teacher
UpdateUrl=$office
SendStateUrl=$office/api/dealLeatureRoomToPC
SendClassStateUrl=$office/api/setClassIng
PromoteUrl=$office
PromoteTestUrl=$office
AccountType=815
AppId=1400000001
PublicIpUrl=$office/ip
ImHost=127.0.0.1
ImPort=$broker_port
AvBackend=local
INI
