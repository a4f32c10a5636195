/*
 * Tests the stacking of ScopedSeam for each derived type. The newest live instance is Active, the
 * previous one returns when it is destroyed, and with none alive Active is null. It also tests
 * NextAnswer, which pops a queue from the front and gives nullopt once the queue is empty.
 */
#include "platform/ScopedSeam.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"

namespace {

// A seam type of this test's own, so its active instance is independent of the seams other tests
// use.
struct NumberSeam : ScopedSeam<NumberSeam> {
    explicit NumberSeam(int n) : m_n(n) {}
    int m_n;
};

} // namespace

TEST(ScopedSeam, TheLastMadeIsActiveAndTheOneBeforeReturnsWhenItGoes)
{
    EXPECT_EQ(NumberSeam::Active(), nullptr);
    {
        NumberSeam outer(1);
        EXPECT_EQ(NumberSeam::Active(), &outer);
        {
            NumberSeam inner(2);
            EXPECT_EQ(NumberSeam::Active(), &inner);
            EXPECT_EQ(NumberSeam::Active()->m_n, 2);
        }
        EXPECT_EQ(NumberSeam::Active(), &outer);
    }
    EXPECT_EQ(NumberSeam::Active(), nullptr);
}

TEST(ScopedSeam, EachKindOfSeamHasItsOwnActiveOne)
{
    // MessageBoxSeam and ModalSeam are separate types, so making the second leaves the first still
    // active.
    MessageBoxSeam boxes;
    EXPECT_EQ(ModalSeam::Active(), nullptr);
    ModalSeam dialogs;
    EXPECT_EQ(MessageBoxSeam::Active(), &boxes);
    EXPECT_EQ(ModalSeam::Active(), &dialogs);
}

TEST(ScopedSeam, NextAnswerTakesTheQueueInOrderThenNothing)
{
    std::deque<int> answers{IDYES, IDNO};
    EXPECT_EQ(NextAnswer(answers), IDYES);
    EXPECT_EQ(NextAnswer(answers), IDNO);
    EXPECT_EQ(NextAnswer(answers), std::nullopt);
    EXPECT_TRUE(answers.empty());
}
