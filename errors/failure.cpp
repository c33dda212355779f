#include "errors/failure.h"

#include <exception>
#include <new>

#include "errors/error.h"

namespace staffmerge {

Failure DescribeCurrentException() {
    try {
        throw;
    } catch (const Error& error) {
        return {error.FileName(), error.Message()};
    } catch (const std::bad_alloc&) {
        return {std::nullopt, "Nicht genug Arbeitsspeicher"};
    } catch (const std::exception& error) {
        // A fault of the program itself: say so rather than end without a word.
        return {std::nullopt, std::string("Interner Fehler: ") + error.what()};
    } catch (...) {
        return {std::nullopt, "Interner Fehler: unbekannte Ausnahme"};
    }
}

}  // namespace staffmerge
