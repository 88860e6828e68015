// The interface walk: canvases in order, every active element's rectangle, and the scene's draw
// list.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DialogFocus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/detail/CanvasList.h"
#include "engine/ui/detail/PainterList.h"

namespace engine {
namespace {

// Flattens the canvases' element trees into a list of nodes with screen rectangles, then turns
// that list into draw commands. collectNodes sorts the outermost canvases and visit walks each one
// depth first, a parent before its children. buildDrawList reads the nodes in that same order, so
// a later element's commands come later in the list. It does not collect anything itself, so the
// nodes must already be gathered when it runs.
bool hasEnabledCanvas(const SceneObject& o) {
    const Canvas* c = o.getComponent<Canvas>();
    return c && c->isEnabled();
}

bool hasCanvasAncestor(const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        if (hasEnabledCanvas(*p)) return true;
    }
    return false;
}

// Sibling indices from the root down, the root's index counted over all roots in
// load order: comparing two keys compares hierarchy order.
void hierarchyKey(const SceneObject& o, const std::vector<SceneObject*>& roots,
                  std::vector<int>& key) {
    key.clear();
    const SceneObject* at = &o;
    for (; at->parent(); at = at->parent()) {
        const auto& siblings = at->parent()->children();
        key.push_back(
            static_cast<int>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
    }
    key.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), at) - roots.begin()));
    // The indices were gathered from the object up, and vectors compare from the front, so the
    // root's index has to come first. The second child of the third root gathers {1, 2} and ends
    // as {2, 1}.
    std::reverse(key.begin(), key.end());
}

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

void UiSystem::orderCanvases(World& world) {
    rootCanvases.clear();
    for (Canvas* c : detail::enabledCanvases()) {
        // The list covers every world, hence the world test. A canvas below another enabled canvas
        // is left out because visit reaches it through that ancestor; listing it too would add its
        // elements twice. It is therefore laid out with the outer canvas's scale.
        if (&c->world() == &world && c->isActiveAndEnabled() && !hasCanvasAncestor(c->object())) {
            rootCanvases.push_back(c);
        }
    }
    // With fewer than two canvases there is nothing to order, so the roots and keys are not
    // gathered.
    if (rootCanvases.size() < 2) return;
    world.collectRoots(worldRoots);
    // Reused from frame to frame: sorting swaps the keys' buffers instead of copying them.
    canvasKeys.resize(rootCanvases.size());
    for (size_t i = 0; i < rootCanvases.size(); ++i) {
        canvasKeys[i].first = rootCanvases[i];
        hierarchyKey(rootCanvases[i]->object(), worldRoots, canvasKeys[i].second);
    }
    // The sort order decides first and the hierarchy breaks ties. Of two canvases with sort order
    // 5 and keys {1} and {0, 3}, the second comes first.
    std::sort(canvasKeys.begin(), canvasKeys.end(), [](const auto& a, const auto& b) {
        if (a.first->sortOrder != b.first->sortOrder)
            return a.first->sortOrder < b.first->sortOrder;
        return a.second < b.second;
    });
    for (size_t i = 0; i < canvasKeys.size(); ++i)
        rootCanvases[i] = canvasKeys[i].first;
}

void UiSystem::collectNodes(World& world) {
    screen = overlayPass->screenSize();
    nodes.clear();
    orderCanvases(world);
    for (Canvas* c : rootCanvases) {
        // Layout works in canvas units and toScreen gets the same scale to go back to the screen.
        // A screen 1920 wide at scale 2 gives the root a width of 960 units.
        const float scale = c->scaleFor(screen);
        visit(c->object(), {0, 0, screen.x / scale, screen.y / scale}, scale, true);
    }
    nodesFresh = true;
}

void UiSystem::visit(SceneObject& object, const LayoutRect& parent, float scale,
                     bool isCanvasRoot) {
    // Returning here drops the whole subtree, so nothing below an inactive object gets a node.
    if (!object.isActiveInScene()) return;
    LayoutRect layout = parent;
    if (!isCanvasRoot) {
        // Without a RectTransform an element takes its parent's rectangle unchanged. A canvas root
        // does so even when it has one, since it must cover the screen.
        if (const RectTransform* rt = object.getComponent<RectTransform>())
            layout = layoutChild(parent, *rt);
    }
    // Adding the node before its children keeps each subtree in one unbroken run right after its
    // root, which the dialog search for focusable buttons relies on.
    nodes.push_back({&object, toScreen(layout, scale, screen), layout, scale});
    for (SceneObject* child : object.children())
        visit(*child, layout, scale, false);
}

void UiSystem::buildDrawList() {
    sceneCommands.clear();
    const int dialogNode = detail::enabledDialogs().empty() ? -1 : topDialogNode();
    const DialogFocus* dialog =
        dialogNode < 0 ? nullptr
                       : nodes[static_cast<size_t>(dialogNode)].object->getComponent<DialogFocus>();
    const Button* focused = dialog ? dialog->focusedButton() : nullptr;
    // A focused button that cannot be clicked keeps the dialog's focus but gets no frame.
    if (focused && !focused->canClick()) focused = nullptr;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        const SceneObject& o = *n.object;
        // The dialog's subtree starts at its node, so earlier nodes need no check. The frame goes
        // in before the button's own image, which leaves only the border uncovered.
        if (focused && static_cast<int>(i) > dialogNode && o.getComponent<Button>() == focused)
            addFocusFrame(n, *dialog);
        if (const Image* image = o.getComponent<Image>(); image && image->isEnabled()) {
            // The outline is a larger rectangle listed before the image. Width 3 at scale 2 adds 6
            // on each side, and a roundness of 10 gives corners of (10 + 3) * 2 = 26 around the
            // image's 20, so both curves share a centre.
            if (image->outlineWidth > 0 && std::isfinite(image->outlineWidth)) {
                const float w = image->outlineWidth * n.scale;
                DrawCommand& frame = sceneCommands.add();
                frame.kind = DrawKind::Texture;
                frame.rect = {n.rect.x - w, n.rect.y - w, n.rect.width + 2 * w,
                              n.rect.height + 2 * w};
                frame.color = image->outlineColor;
                frame.cornerRadius = (image->roundness() + image->outlineWidth) * n.scale;
            }
            DrawCommand& c = sceneCommands.add();
            c.kind = DrawKind::Texture;
            c.rect = n.rect;
            c.color = image->color;
            c.sprite = image->sprite.name;
            c.fillMethod = sanitized(image->fillMethod);
            c.fillAmount = image->fillAmount();
            c.cornerRadius = image->roundness() * n.scale;
            if (const Button* b = o.getComponent<Button>(); b && b->isEnabled()) {
                // The button's state tints the image's own colour instead of replacing it; a
                // disabled Button leaves the colour alone.
                c.color = multiply(c.color, b->stateColor());
                if (b->isPressed() && b->pressedSprite.isSet()) c.sprite = b->pressedSprite.name;
            }
        }
        if (const Text* text = o.getComponent<Text>();
            text && text->isEnabled() && text->fontSize > 0 && !text->text.empty()) {
            DrawCommand& c = sceneCommands.add();
            c.kind = DrawKind::Text;
            c.rect = n.rect;
            c.color = text->color;
            c.text = text->text;
            c.fontSize = static_cast<float>(text->fontSize) * n.scale;
            c.alignment = sanitized(text->alignment);
            c.wrap = text->wrap;
            c.bold = text->bold;
            c.shrinkToFit = text->shrinkToFit;
        }
        if (const ScrollText* scroll = o.getComponent<ScrollText>();
            scroll && scroll->isEnabled() && scroll->fontSize > 0 && !scroll->text.empty()) {
            DrawCommand& c = sceneCommands.add();
            c.kind = DrawKind::Text;
            // Scrolling moves the text's rectangle up while the clip stays on the element. The
            // content height is measured in canvas units and then scaled: at scale 2, an offset of
            // 30 moves the text up by 60.
            c.rect = {n.rect.x, n.rect.y - scroll->scrollOffset() * n.scale, n.rect.width,
                      std::max(n.rect.height, scroll->contentHeight(n.layout.width) * n.scale)};
            c.clipped = true;
            c.clip = n.rect;
            c.color = scroll->color;
            c.text = scroll->text;
            c.fontSize = static_cast<float>(scroll->fontSize) * n.scale;
            c.wrap = true;
        }
        // Painters add their commands after this element's own image and text, and before those of
        // its children, which are later nodes.
        for (UiPainter* painter : detail::uiPainters()) {
            if (painter->paintedElement() == &o) painter->paint(sceneCommands, n.rect);
        }
    }
}

} // namespace engine
