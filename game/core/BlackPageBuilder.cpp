/*
 * Assembles the page on two objects: BlackPage sits on the outer one, while the image, the
 * animator and its message handler share the inner one.
 */
#include "core/BlackPageBuilder.h"

#include "core/BlackPage.h"
#include "core/BlackPageAnimatorHandler.h"
#include "engine/Animator.h"
#include "engine/Ui.h"

BlackPage& BuildBlackPage(engine::GameObject& canvas) {
    engine::GameObject& pageObject = canvas.CreateChild("BlackPage");
    BlackPage& page = pageObject.AddComponent<BlackPage>();
    engine::GameObject& black = pageObject.CreateChild("Black");
    black.AddComponent<engine::Image>().Color = engine::Color::Black();
    auto& animator = black.AddComponent<engine::Animator>();
    animator.SetController(BlackPage::FadeController());
    black.AddComponent<BlackPageAnimatorHandler>().BlackParent = &page;
    // Only the child is switched off, so the page's own object stays active and can switch it on
    // again.
    black.SetActive(false);
    page.MyAnimator = &animator;
    page.BlackObject = &black;
    return page;
}
