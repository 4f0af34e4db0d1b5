// The three line calls, whatever is behind them.
#pragma once

class LineAccess {
public:
    virtual void dtr(int level) = 0;
    virtual void rts(int level) = 0;
    virtual int dsr() = 0;

protected:
    ~LineAccess() = default;
};
