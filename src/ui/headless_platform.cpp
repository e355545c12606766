/*
 * Stands in for the platform by recording calls in memory rather than showing anything. Messages
 * and folder requests are appended to public lists, folder answers are taken from a queue, and
 * visibility and positions are kept in maps by the window model's name. Two windows with one name
 * therefore share an entry.
 */
#include "ui/headless_platform.h"

#include "ui/window_controller.h"

namespace qx {

void HeadlessPlatform::showMessage(std::string_view prompt) {
    messages.emplace_back(prompt);
}

std::optional<std::string> HeadlessPlatform::browseForFolder(WindowController& owner, std::string_view title) {
    folderRequests.push_back({std::string(owner.model().name()), std::string(title)});
    // With no queued answer this returns nullopt, as if the dialog were cancelled; the request is
    // recorded either way.
    if (folderAnswers_.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(folderAnswers_.front());
    folderAnswers_.pop_front();
    return answer;
}

void HeadlessPlatform::showWindow(WindowController& window) {
    visible_[std::string(window.model().name())] = true;
}

void HeadlessPlatform::hideWindow(WindowController& window) {
    visible_[std::string(window.model().name())] = false;
}

void HeadlessPlatform::unloadWindow(WindowController& window) {
    const std::string name(window.model().name());
    visible_.erase(name);
    // Unloading forgets both entries, so afterwards isVisible is false and position gives the
    // default.
    positions_.erase(name);
}

WindowPosition HeadlessPlatform::windowPosition(const WindowController& window) {
    return position(window.model().name());
}

void HeadlessPlatform::moveWindow(WindowController& window, WindowPosition position) {
    positions_[std::string(window.model().name())] = position;
}

void HeadlessPlatform::endProgram() {
    ended = true;
    // Ending hides every window but keeps their positions.
    visible_.clear();
}

bool HeadlessPlatform::isVisible(std::string_view windowName) const {
    const auto found = visible_.find(windowName);
    // An unknown name counts as not visible.
    return found != visible_.end() && found->second;
}

WindowPosition HeadlessPlatform::position(std::string_view windowName) const {
    const auto found = positions_.find(windowName);
    return found != positions_.end() ? found->second : WindowPosition{};
}

}  // namespace qx
