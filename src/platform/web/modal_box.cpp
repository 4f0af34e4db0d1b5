#include "modal_box.h"

#include "message_loop.h"
#include "page_link.h"

// The page shows the box over the window and takes no other input until it
// is answered; meanwhile this loop goes on running ticks.
int ShowModalBox(const std::string& text, const std::string& caption, UINT style)
{
    static int lastBox = 0;
    const int box = ++lastBox;
    PostToPage<pageprotocol::ToPage::Boxcaption>(box, caption);
    PostToPage<pageprotocol::ToPage::Box>(box, text, (style & MB_ICONMASK) == MB_ICONSTOP);
    bool answered = false;
    BoxAnswerHandler outer;
    outer = SetBoxAnswerHandler([&](int answeredBox) {
        if (answeredBox == box) return answered = true;
        return outer && outer(answeredBox);
    });
    while (!answered) ProcessNextMessage();
    SetBoxAnswerHandler(outer);
    return IDOK;
}
