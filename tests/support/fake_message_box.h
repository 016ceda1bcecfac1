#pragma once

// A message box that records what it was asked to show and answers with a
// preset button, so logic that asks the user runs without a window.

#include "platform/message_box.h"

#include <deque>
#include <vector>

namespace kdm {

class FakeMessageBox : public MessageBox {
public:
    struct Shown {
        QString Prompt;
        MessageStyle Style;
        QString Title;
    };

    Integer Answer = MsgOk;
    // Answers for the next boxes, in turn; Answer once they are used up.
    std::deque<Integer> Answers;
    std::vector<Shown> History;

    Integer Show(const QString& prompt, MessageStyle style, const QString& title) override
    {
        History.push_back({prompt, style, title});
        if (Answers.empty())
            return Answer;
        const Integer next = Answers.front();
        Answers.pop_front();
        return next;
    }
};

} // namespace kdm
