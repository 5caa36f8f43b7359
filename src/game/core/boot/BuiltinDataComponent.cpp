/*
 * Gives the game its first data from two sources: a text file read through CUtility and an XML
 * dictionary compiled into the program. InitBuildInfo parses the file into m_BuildInfo and carries
 * on with a warning when that fails. InitDefaultDictionary hands the compiled text to the
 * framework's localization component, so its result lives there and not in this class. The two
 * steps share no state.
 */
#include "game/core/boot/BuiltinDataComponent.h"

#include "game/core/CUtility.h"
#include "game/tables/config/LocalizationExtension.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "framework/GameFramework.h"

namespace brindle {

namespace {

// "[" and "]" stand for "<" and ">" in the policy text, whose link tags the XML cannot hold.
constexpr std::string_view kDefaultDictionary = R"dict(<?xml version="1.0" encoding="utf-8"?>
<Dictionaries>
  <Dictionary Language="English">
    <String Key="policy.text" Value="By tapping Play you agree to our [link={0}][color=#F25C93][u]Privacy&#160;Policy[/u][/color][/link] and [link={1}][color=#F25C93][u]Terms&#160;of&#160;Service[/u][/color][/link]."/>
    <String Key="loadingText" Value="Loading..."/>
    <String Key="feedback" Value="Feedback"/>
    <String Key="launch.play" Value="Play"/>
    <String Key="NetworkError.Title" Value="Connection problem"/>
    <String Key="NetworkError.Message" Value="Something went wrong while loading the game. Please check your connection and try again."/>
    <String Key="NetworkError.Retry" Value="Retry"/>
    <String Key="Upgrade" Value="Upgrade"/>
    <String Key="The version is out of date. Please go to your app store to download the newest version" Value="The version is out of date. Please go to your app store to download the newest version"/>
    <String Key="Checking for updates..." Value="Checking for updates..."/>
    <String Key="Downloading...  ({0}%)" Value="Downloading...  ({0}%)"/>
    <String Key="update.tip" Value="Tip: finish every order on the merge board to keep your energy flowing."/>
  </Dictionary>
  <Dictionary Language="Spanish">
    <String Key="policy.text" Value="Al tocar Jugar aceptas nuestra [link={0}][color=#F25C93][u]Política&#160;de&#160;privacidad[/u][/color][/link] y los [link={1}][color=#F25C93][u]Términos&#160;del&#160;servicio[/u][/color][/link]."/>
    <String Key="loadingText" Value="Cargando..."/>
    <String Key="feedback" Value="Comentarios"/>
    <String Key="launch.play" Value="Jugar"/>
    <String Key="NetworkError.Title" Value="Problema de conexión"/>
    <String Key="NetworkError.Message" Value="Algo salió mal al cargar el juego. Revisa tu conexión e inténtalo de nuevo."/>
    <String Key="NetworkError.Retry" Value="Reintentar"/>
    <String Key="Upgrade" Value="Actualizar"/>
    <String Key="The version is out of date. Please go to your app store to download the newest version" Value="Esta versión está anticuada. Ve a tu tienda de aplicaciones para descargar la más reciente"/>
    <String Key="Checking for updates..." Value="Buscando actualizaciones..."/>
    <String Key="Downloading...  ({0}%)" Value="Descargando...  ({0}%)"/>
    <String Key="update.tip" Value="Consejo: completa los pedidos del tablero para que tu energía no se agote."/>
  </Dictionary>
</Dictionaries>
)dict";

} // namespace

// The view points at a string literal, so it stays valid for the whole run. LanguageDialog passes
// the same text when it empties the dictionary for a language change.
std::string_view BuiltinDataComponent::DefaultDictionaryText() { return kDefaultDictionary; }

std::string BuiltinDataComponent::BuildInfoPath() { return std::string(BuildInfoFileName); }

// Both failures end in a warning and a normal return, so a caller cannot tell from this method
// whether the file was read.
void BuiltinDataComponent::InitBuildInfo() {
    const std::string path = BuildInfoPath();
    const std::string text = CUtility::LoadFile::GetFileStr(path);
    // An absent file and an empty one both arrive here as empty text, which is why the warning
    // names both cases.
    if (text.empty()) {
        Log::Warning("==> build information '{}' is missing or empty; running on the defaults", path);
        return;
    }
    if (!BuildInfo::Parse(text, m_BuildInfo))
        Log::Warning("==> build information '{}' does not parse; running on the defaults", path);
}

// The entries are taken for the language current at the time of the call, so that has to be set
// first: the key launch.play then reads Play in English and Jugar in Spanish.
void BuiltinDataComponent::InitDefaultDictionary() {
    const std::string_view text = DefaultDictionaryText();
    if (text.empty()) return;
    auto& localization = GameFramework::Instance().Localization();
    // The text is XML, so the parser has to be switched before ParseData runs. This method does
    // not switch it back, so a later load in another format needs its own switch.
    LocalizationExtension::ChangeToXmlLocalizationHelper(localization);
    localization.ParseData(text);
}

} // namespace brindle
