/*
 * Checks the accessors of Pictures against one table that gives a name, a function and an expected
 * size for each. The tests walk that table to see that the pictures load at their size, that
 * repeated calls return the same object, and that no object is shared. The table's length is also
 * compared with the number of packed files, so adding or removing a picture means changing its row
 * as well.
 */
#include "app/Pictures.h"

#include <QDir>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <iterator>

namespace {

// Holding a function pointer instead of a picture matters: the table is built before main() runs,
// and a QPixmap needs the application object to exist first. The name serves to tell in a failure
// message which row is meant.
struct PictureCase {
    const char* name;
    const QPixmap& (*get)();
    QSize size;
};

// Each picture at the size of the control that shows it.
const PictureCase Cases[] = {
    {"logo", Pictures::logo, {1000, 250}},
    {"soltar2", Pictures::soltar2, {150, 150}},
    {"soltar", Pictures::soltar, {150, 150}},
    {"usuariodefault", Pictures::usuariodefault, {171, 187}},
    {"FotoMask", Pictures::FotoMask, {171, 187}},
    {"destacado_png", Pictures::destacado_png, {24, 24}},
    {"People2", Pictures::People2, {14, 16}},
    {"bg_perfil0", Pictures::bg_perfil0, {36, 36}},
    {"rojo", Pictures::rojo, {50, 50}},
    {"naranja", Pictures::naranja, {50, 50}},
    {"verde", Pictures::verde, {50, 50}},
    {"azul", Pictures::azul, {50, 50}},
    {"gris", Pictures::gris, {50, 50}},
    {"existe_pacientes", Pictures::existe_pacientes, {1298, 706}},
    {"BGEXIST2", Pictures::BGEXIST2, {1298, 706}},
    {"creado", Pictures::creado, {22, 22}},
    {"bin", Pictures::bin, {22, 22}},
    {"if_plus_1814113", Pictures::if_plus_1814113, {32, 32}},
    {"if_check_1814079", Pictures::if_check_1814079, {32, 32}},
    {"if_close2_1814078", Pictures::if_close2_1814078, {32, 32}},
    {"if_avatar_1814089", Pictures::if_avatar_1814089, {32, 32}},
    {"if_question_1814114", Pictures::if_question_1814114, {32, 32}},
    {"lista", Pictures::lista, {24, 24}},
    {"lista_c", Pictures::lista_c, {30, 30}},
    {"doc_new", Pictures::doc_new, {30, 30}},
    {"like", Pictures::like, {30, 30}},
    {"elimiar_b", Pictures::elimiar_b, {30, 30}},
    {"buscar_b", Pictures::buscar_b, {30, 30}},
    {"imprimir_b", Pictures::imprimir_b, {30, 30}},
    {"info", Pictures::info, {30, 30}},
    {"regresar_c", Pictures::regresar_c, {30, 30}},
    {"guardar_c", Pictures::guardar_c, {30, 30}},
    {"nuevo_c", Pictures::nuevo_c, {30, 30}},
    {"buscar_c", Pictures::buscar_c, {30, 30}},
    {"imprimir_c", Pictures::imprimir_c, {30, 30}},
    {"elimiar_b1", Pictures::elimiar_b1, {30, 30}},
    {"eliminar_c", Pictures::eliminar_c, {30, 30}},
    {"sinc_c", Pictures::sinc_c, {30, 30}},
    {"g011", Pictures::g011, {64, 64}},
    {"pincel", Pictures::pincel, {30, 30}},
    {"icon_delete", Pictures::icon_delete, {20, 20}},
    {"folder_foto", Pictures::folder_foto, {30, 30}},
    {"mostrar_c", Pictures::mostrar_c, {30, 30}},
    {"export", Pictures::export_, {30, 30}},
    {"quitar_foto", Pictures::quitar_foto, {30, 30}},
    {"layers", Pictures::layers, {30, 30}},
    {"camara_b", Pictures::camara_b, {30, 30}},
    {"sanvora", Pictures::sanvora, {200, 40}},
    {"bg_nmenu", Pictures::bg_nmenu, {200, 30}},
    {"Checkbox0", Pictures::Checkbox0, {20, 20}},
    {"Checkbox1", Pictures::Checkbox1, {20, 20}},
    {"check", Pictures::check, {20, 20}},
    {"check2", Pictures::check2, {20, 20}},
    {"smlie11", Pictures::smlie11, {42, 42}},
    {"smlie22", Pictures::smlie22, {42, 42}},
    {"smlie33", Pictures::smlie33, {42, 42}},
    {"smlie44", Pictures::smlie44, {42, 42}},
    {"smlie55", Pictures::smlie55, {42, 42}},
    {"smlie2", Pictures::smlie2, {42, 42}},
    {"smlie3", Pictures::smlie3, {42, 42}},
    {"smlie4", Pictures::smlie4, {42, 42}},
    {"smlie5", Pictures::smlie5, {42, 42}},
};

TEST(PicturesTest, EveryPictureLoadsAtTheSizeOfItsControl)
{
    for (const PictureCase& c : Cases) {
        const QPixmap& picture = c.get();
        // A picture that failed to load is null and measures 0 x 0, so it fails both checks; this
        // one tells a missing picture from one of the wrong size.
        EXPECT_FALSE(picture.isNull()) << c.name;
        EXPECT_EQ(picture.size(), c.size) << c.name;
    }
    // Just the numbers are compared: a file packed without a row makes the folder's count larger
    // than the table's. Names are not matched, so one file too many and one row too many would
    // cancel out.
    EXPECT_EQ(QDir(QStringLiteral(":/pictures")).count(), qsizetype(std::size(Cases)))
        << "every packed picture has an accessor";
}

// Pages tell a placeholder from a real picture by address, so each accessor must keep handing
// out one object, and no two accessors may share one.
TEST(PicturesTest, EachPictureIsOneObjectOfItsOwn)
{
    // A set keeps an address once, so two accessors returning the same object would leave it one
    // entry short of the table.
    QSet<const QPixmap*> objects;
    for (const PictureCase& c : Cases) {
        // Two separate calls are compared. An accessor that built a new picture for each call
        // would give two addresses and fail here.
        EXPECT_EQ(&c.get(), &c.get()) << c.name;
        objects.insert(&c.get());
    }
    EXPECT_EQ(objects.size(), qsizetype(std::size(Cases)));
}

// Their files are named crosswise ("check2.png" is Checkbox1, not check2).
TEST(PicturesTest, TickBoxesAndChoiceMarksAreFourDifferentDrawings)
{
    // Converted to QImage because its comparison looks at the contents, while QPixmap offers no
    // such operator. Two accessors loading the same file would have different addresses and pass
    // the test above, but fail here.
    const QImage drawings[] = {Pictures::Checkbox0().toImage(), Pictures::Checkbox1().toImage(),
                               Pictures::check().toImage(), Pictures::check2().toImage()};
    for (std::size_t i = 0; i < std::size(drawings); ++i) {
        // Starting at i + 1 compares each pair once and no drawing with itself: four drawings make
        // six comparisons.
        for (std::size_t j = i + 1; j < std::size(drawings); ++j)
            EXPECT_NE(drawings[i], drawings[j]) << i << " and " << j;
    }
}

} // namespace
