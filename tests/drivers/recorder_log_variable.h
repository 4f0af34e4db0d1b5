/* The file that a recorder built with its log file, and the pause log
 * preloaded beside it, append every call to, one a line, in the recorder's
 * words ("OPENCOM(com2:9600,N,8,1)", "DTR(1)", "DSR()=0", "pause"). */
#ifndef RECORDER_LOG_VARIABLE_H
#define RECORDER_LOG_VARIABLE_H

#define RECORDER_LOG_VARIABLE "I2CBUS_RECORDER_LOG"

#endif
