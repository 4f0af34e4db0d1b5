/* What a recorder built with its log file reads from the environment when
 * it loads, for tests that run it in another process. */
#ifndef RECORDER_VARIABLES_H
#define RECORDER_VARIABLES_H

/* The file that it, and the pause log preloaded beside it, append every call
 * to, one a line, in the recorder's words ("OPENCOM(com2:9600,N,8,1)",
 * "DTR(1)", "DSR()=0", "pause"). */
#define RECORDER_LOG_VARIABLE "I2CBUS_RECORDER_LOG"
/* The readings DSR answers in turn, separated by commas; the last one
 * answers for ever after. Unset: 0, a device that acknowledges at once. */
#define RECORDER_DSR_VARIABLE "I2CBUS_RECORDER_DSR"
/* What OPENCOM returns, e.g. "0" for a port that did not open; "hang": it
 * never returns. Unset: 1. */
#define RECORDER_OPENCOM_VARIABLE "I2CBUS_RECORDER_OPENCOM"
/* "N:S": right after logging its Nth call, the driver raises signal S in
 * the process that called it, so that a signal lands at a known point. */
#define RECORDER_RAISE_VARIABLE "I2CBUS_RECORDER_RAISE"

#endif
