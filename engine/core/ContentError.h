#pragma once
// The one error authored data raises: a file that cannot be read or a value that makes
// no sense. Loaders throw it at their boundary; the app prints it and exits with status 3.
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

/// A bad authored file or value. `what()` reads "<file>: <place>: <expectation>", e.g.
/// `assets/config/game_config.json: key "gameRoundDuration": expected an integer > 0, got "abc"`;
/// the place is left out when the fault is the file as a whole.
class ContentError : public std::runtime_error {
public:
    /// `file`: the path as the loader was given it; `place`: where in the file (a key path
    /// such as `key "spawnPoints[2].position"`, or a line and column), may be empty;
    /// `expectation`: what was expected and what was found.
    ContentError(std::string file, std::string place, std::string expectation)
        : std::runtime_error(Compose(file, place, expectation)), file_(std::move(file)), place_(std::move(place)),
          expectation_(std::move(expectation)) {}

    const std::string& File() const { return file_; }
    const std::string& Place() const { return place_; }
    const std::string& Expectation() const { return expectation_; }

private:
    static std::string Compose(const std::string& file, const std::string& place, const std::string& expectation) {
        std::string text = file;
        if (!place.empty()) text += ": " + place;
        text += ": " + expectation;
        return text;
    }

    std::string file_;
    std::string place_;
    std::string expectation_;
};

} // namespace Engine
