// DeadBallListener: told when a dead ball is reported, before the ball is
// placed again in front of a goalkeeper. The match screen is one; the
// simulation does not own its listeners.
#pragma once

class DeadBallListener
{
public:
    virtual ~DeadBallListener() {}

    virtual void onDeadBall() = 0;
};
