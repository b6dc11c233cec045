#pragma once
// A horizontal row of full-width pages (the children of `content`) that the player swipes between.
// On release it settles on the nearest page, or the next one in the swipe's direction after a quick
// flick; code moves it with NextPage / PreviousPage / GoToPage. Runs on unscaled time.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class HorizontalScrollSnap : public Component,
                             public IInitializePotentialDragHandler,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
  public:
    /// The row of pages; this object's first child when left empty.
    Ref<RectTransform> content;
    int startingPage = 0;
    /// How quickly the row eases onto its page (per second; higher is snappier).
    float transitionSpeed = 7.5f;
    /// A release within this many seconds of the press that moved at least fastSwipeDistance turns the page.
    float fastSwipeTime = 0.3f;
    float fastSwipeDistance = 60.0f;  // canvas units
    /// Raised with the new page index when the page it settles on changes.
    Event<int> onPageChanged;

    int CurrentPage() const { return _page; }
    int PageCount() const;
    void NextPage() { GoToPage(_page + 1); }
    void PreviousPage() { GoToPage(_page - 1); }
    /// Eases to `page` (clamped to the pages there are).
    void GoToPage(int page);
    /// Jumps to `page` without easing.
    void SetPageImmediate(int page);
    /// True while easing towards the page.
    bool isMoving() const { return _moving; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    RectTransform* Content() const;
    /// Sizes the pages to the view and lines them up; returns the page width.
    float Distribute();
    float TargetX(int page, float pageWidth) const { return -static_cast<float>(page) * pageWidth; }
    void ChangePage(int page);

    int _page = 0;
    bool _dragging = false;
    bool _moving = false;
    float _pointerStartX = 0;
    float _contentStartX = 0;
};

}  // namespace engine::ui
