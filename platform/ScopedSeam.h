#pragma once
// What every test seam shares. While a seam lives it is the one its kind's
// Active() returns; a second made while the first lives stands in for it
// until it goes, then the first is active again. A seam is not copied: the
// active pointer names one object. Each seam derives from ScopedSeam of its
// own type:
//
//     class MessageBoxSeam : public ScopedSeam<MessageBoxSeam> { ... };
//     if (MessageBoxSeam* seam = MessageBoxSeam::Active()) ...
#include <deque>
#include <optional>
#include <utility>

template <class Seam>
class ScopedSeam {
public:
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

    // The seam made last of those alive, or nullptr.
    static Seam* Active() { return static_cast<Seam*>(s_pActive); }

protected:
    ScopedSeam() : m_pPrevious(s_pActive) { s_pActive = this; }
    ~ScopedSeam() { s_pActive = m_pPrevious; }

private:
    inline static ScopedSeam* s_pActive = nullptr;
    ScopedSeam* m_pPrevious;
};

// Takes the first of a seam's queued answers; none when the queue is empty.
template <class Answer>
std::optional<Answer> NextAnswer(std::deque<Answer>& answers)
{
    if (answers.empty())
        return std::nullopt;
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}
