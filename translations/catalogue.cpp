#include "translations/catalogue.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>
#include <optional>
#include <string>

#include "texts/translated.h"

// Outside any namespace, as Qt's resource initialisers are declared.
static void InitialiseCatalogueResource() {
    Q_INIT_RESOURCE(catalogue);
}

namespace staffmerge {
namespace {

std::unique_ptr<QTranslator>& ActiveTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

void SpeakLanguage(Language language) {
    std::unique_ptr<QTranslator>& active = ActiveTranslator();
    InstallTextCatalogue(nullptr);
    if (active && QCoreApplication::instance() != nullptr) {
        QCoreApplication::removeTranslator(active.get());
    }
    active.reset();
    if (language == Language::kGerman) {
        return;
    }
    InitialiseCatalogueResource();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/translations/staffmerge_en.qm"))) {
        // Built into the program, the catalogue cannot be missing unless the build is broken;
        // the German texts are then better than none.
        return;
    }
    const QTranslator* lookUp = translator.get();
    InstallTextCatalogue(
        [lookUp](const char* context, const char* source) -> std::optional<std::string> {
            const QString translation = lookUp->translate(context, source);
            if (translation.isEmpty()) {
                return std::nullopt;
            }
            return translation.toStdString();
        });
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::installTranslator(translator.get());
    }
    active = std::move(translator);
}

}  // namespace staffmerge
