/*
 * Loads named pictures from the compiled-in resources on demand and keeps them for the rest of the
 * run. Each accessor passes a literal name to picture(), which registers the resources on the
 * first call, looks in the cache and otherwise asks fileOf() for the file to load. The cache is
 * shared by all accessors and has no lock. Callers get references into it, so entries must not be
 * erased or replaced.
 */
#include "app/Pictures.h"

#include <QString>

#include <map>
#include <string_view>

// The pictures live in a static library, whose resources are registered only by this macro; it
// declares the resource's initialiser in the enclosing namespace, so it must stay outside any.
static void registerPictureResources()
{
    // Without this call the linker can leave the resource data's initialiser out, and paths under
    // ":/pictures/" would find nothing.
    Q_INIT_RESOURCE(resources);
}

namespace {

// Both views point at string literals, which live as long as the program, so nothing is copied or
// owned.
struct RenamedFile {
    std::string_view name;
    std::string_view file;
};

// The pictures whose file is not named after them; every other picture is "<name>.png".
constexpr RenamedFile RenamedFiles[] = {
    {"Checkbox0", "check.png"},
    {"Checkbox1", "check2.png"},
    {"check", "check1.png"},
    {"check2", "check21.png"},
};

// Looks for an exact, case-sensitive match in the table before falling back to the name plus
// ".png": "check" gives "check1.png", while "logo" is not listed and gives "logo.png".
QString fileOf(std::string_view name)
{
    for (const RenamedFile& renamed : RenamedFiles) {
        // The length is passed along because a string_view does not promise a terminating zero.
        if (renamed.name == name)
            return QString::fromLatin1(renamed.file.data(), qsizetype(renamed.file.size()));
    }
    return QString::fromLatin1(name.data(), qsizetype(name.size())) + QStringLiteral(".png");
}

// `name` is always a string literal, so the cache can key on the view itself.
const QPixmap& picture(std::string_view name)
{
    // A static local is initialised once, on the first call, and the comma expression registers
    // the resources before yielding true. It must stay ahead of the first pixmap load.
    [[maybe_unused]] static const bool registered = (registerPictureResources(), true);
    // std::map never moves its values, so a reference handed out stays valid as pictures are added.
    static std::map<std::string_view, QPixmap> loaded;
    // One null pixmap stands for every picture that fails to load, so two failed pictures share an
    // address; comparing addresses tells pictures apart only once they have loaded.
    static const QPixmap noPicture;

    if (const auto found = loaded.find(name); found != loaded.end())
        return found->second;
    QPixmap pixmap(QStringLiteral(":/pictures/") + fileOf(name));
    if (pixmap.isNull())
        return noPicture;
    // emplace returns an iterator and a flag; the reference is taken from the stored entry, not
    // from the local pixmap, which is gone after the return.
    return loaded.emplace(name, std::move(pixmap)).first->second;
}

} // namespace

namespace Pictures {

const QPixmap& logo() { return picture("logo"); }
const QPixmap& soltar2() { return picture("soltar2"); }
const QPixmap& soltar() { return picture("soltar"); }
const QPixmap& usuariodefault() { return picture("usuariodefault"); }
const QPixmap& FotoMask() { return picture("FotoMask"); }
// The suffix is part of the name, so the file looked for is "destacado_png.png".
const QPixmap& destacado_png() { return picture("destacado_png"); }
const QPixmap& People2() { return picture("People2"); }
const QPixmap& bg_perfil0() { return picture("bg_perfil0"); }
const QPixmap& rojo() { return picture("rojo"); }
const QPixmap& naranja() { return picture("naranja"); }
const QPixmap& verde() { return picture("verde"); }
const QPixmap& azul() { return picture("azul"); }
const QPixmap& gris() { return picture("gris"); }
const QPixmap& existe_pacientes() { return picture("existe_pacientes"); }
const QPixmap& BGEXIST2() { return picture("BGEXIST2"); }
const QPixmap& creado() { return picture("creado"); }
const QPixmap& bin() { return picture("bin"); }
const QPixmap& if_plus_1814113() { return picture("if_plus_1814113"); }
const QPixmap& if_check_1814079() { return picture("if_check_1814079"); }
const QPixmap& if_close2_1814078() { return picture("if_close2_1814078"); }
const QPixmap& if_avatar_1814089() { return picture("if_avatar_1814089"); }
const QPixmap& if_question_1814114() { return picture("if_question_1814114"); }
const QPixmap& lista() { return picture("lista"); }
const QPixmap& lista_c() { return picture("lista_c"); }
const QPixmap& doc_new() { return picture("doc_new"); }
const QPixmap& like() { return picture("like"); }
// The literal doubles as the file name, so its spelling must match the resource exactly.
const QPixmap& elimiar_b() { return picture("elimiar_b"); }
const QPixmap& buscar_b() { return picture("buscar_b"); }
const QPixmap& imprimir_b() { return picture("imprimir_b"); }
const QPixmap& info() { return picture("info"); }
const QPixmap& regresar_c() { return picture("regresar_c"); }
const QPixmap& guardar_c() { return picture("guardar_c"); }
const QPixmap& nuevo_c() { return picture("nuevo_c"); }
const QPixmap& buscar_c() { return picture("buscar_c"); }
const QPixmap& imprimir_c() { return picture("imprimir_c"); }
const QPixmap& elimiar_b1() { return picture("elimiar_b1"); }
const QPixmap& eliminar_c() { return picture("eliminar_c"); }
const QPixmap& sinc_c() { return picture("sinc_c"); }
const QPixmap& g011() { return picture("g011"); }
const QPixmap& pincel() { return picture("pincel"); }
const QPixmap& icon_delete() { return picture("icon_delete"); }
const QPixmap& folder_foto() { return picture("folder_foto"); }
const QPixmap& mostrar_c() { return picture("mostrar_c"); }
// The literal has no trailing underscore: the file is "export.png".
const QPixmap& export_() { return picture("export"); }
const QPixmap& quitar_foto() { return picture("quitar_foto"); }
const QPixmap& layers() { return picture("layers"); }
const QPixmap& camara_b() { return picture("camara_b"); }
const QPixmap& sanvora() { return picture("sanvora"); }
const QPixmap& bg_nmenu() { return picture("bg_nmenu"); }
// Listed in RenamedFiles, so this loads "check.png", not "Checkbox0.png".
const QPixmap& Checkbox0() { return picture("Checkbox0"); }
const QPixmap& Checkbox1() { return picture("Checkbox1"); }
// Loads "check1.png", because "check.png" belongs to Checkbox0; likewise check2 loads
// "check21.png", because "check2.png" belongs to Checkbox1.
const QPixmap& check() { return picture("check"); }
const QPixmap& check2() { return picture("check2"); }
const QPixmap& smlie11() { return picture("smlie11"); }
const QPixmap& smlie22() { return picture("smlie22"); }
const QPixmap& smlie33() { return picture("smlie33"); }
const QPixmap& smlie44() { return picture("smlie44"); }
const QPixmap& smlie55() { return picture("smlie55"); }
const QPixmap& smlie2() { return picture("smlie2"); }
const QPixmap& smlie3() { return picture("smlie3"); }
const QPixmap& smlie4() { return picture("smlie4"); }
const QPixmap& smlie5() { return picture("smlie5"); }

} // namespace Pictures
