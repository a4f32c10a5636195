#pragma once
// Keys typed on the console on their way to the machine, whose teletype
// input holds one character: a key replaces one the program has not taken.
// The window hands its events over in batches, so keys typed while the
// machine runs wait here and reach it one per dispatch, in order; a batch
// never runs two keys into the buffer with no instruction between them.
//
// The rules, in the order a run meets them:
//   - No run loop active: a key reaches the machine at once.
//   - Running: a key joins the queue; a full queue keeps its order and its
//     newest key is replaced, as the machine's own buffer would replace it.
//   - At each dispatch at most one key is handed over. A key the program
//     has not taken yet is left one more dispatch before the next replaces
//     it (the whole process may have been held up right after the last
//     dispatch, leaving the program no time to read).
//   - A program that waits for its keys gets them in its wait: a key handed
//     over between two waits would be thrown away by the next read, which
//     begins by clearing the ready flag. So a dispatch outside the wait
//     hands one over only when the machine has not waited since the last.
//   - The teletype wait sleeps until the next event only while no key is
//     queued: a queued key is what the wait is for, and it is handed over
//     after the pass's dispatch, so a sleep first would hold it until some
//     other event came.
//   - When the outermost run loop ends (STOP, a halt, printing), the keys
//     still queued arrive as if typed then, each replacing the last: the
//     last stays in the buffer with its ready flag up. A START dispatched
//     after a STOP in the same dispatch runs a loop inside the old one; the
//     keys go on reaching the machine from it, and the hand-over waits for
//     the outer loop's end.
//   - Before a reset acts, every queued key is handed over the same way,
//     so the reset finds them delivered and clears the flag with the rest,
//     as it would have after a pause.
#include <cstddef>
#include <deque>

#include "machine/Types.h"

class TypedKeyQueue {
public:
    static constexpr std::size_t kSize = 256;

    // A key typed on the console.
    void Type(BYTE ch);
    // A run loop starts; a loop's end.
    void RunStarted();
    void RunEnded();
    // A dispatch of the running loop; `inWait` when it is a pass of the
    // teletype wait.
    void Dispatched(bool inWait);
    // Just before the machine is reset.
    void BeforeReset();

    // Whether a pass of the teletype wait may sleep until the next event.
    bool WaitMaySleep() const { return m_keys.empty(); }

    bool Running() const { return m_nRunDepth > 0; }
    std::size_t Waiting() const { return m_keys.size(); }

private:
    void HandOverOne();
    void HandOverAll();

    std::deque<BYTE> m_keys;       // typed while running, oldest first
    int m_nRunDepth = 0;           // run loops active, one inside another
    bool m_bKeyHadGrace = false;   // the key handed over last was left a dispatch more
    bool m_bWaitedForKey = false;  // the machine waited for a key since the last dispatch
};
