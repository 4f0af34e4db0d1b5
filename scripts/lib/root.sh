# Sourced by the scripts (and by steps.sh): the project's root, found from
# this file's place in it, as I2CBUS_ROOT.
# shellcheck shell=bash
# shellcheck disable=SC2034 # for the scripts that source it
I2CBUS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
