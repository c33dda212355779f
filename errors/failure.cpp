#include "errors/failure.h"

#include <exception>
#include <new>

#include "errors/error.h"
#include "texts/translated.h"

namespace staffmerge {

Failure DescribeCurrentException() {
    try {
        throw;
    } catch (const Error& error) {
        return {error.FileName(), error.Message()};
    } catch (const std::bad_alloc&) {
        return {std::nullopt, Translated("Errors", "Nicht genug Arbeitsspeicher")};
    } catch (const std::exception& error) {
        // A fault of the program itself: say so rather than end without a word.
        return {std::nullopt,
                WithArguments(Translated("Errors", "Interner Fehler: %1"), {error.what()})};
    } catch (...) {
        return {std::nullopt, Translated("Errors", "Interner Fehler: unbekannte Ausnahme")};
    }
}

}  // namespace staffmerge
