/*
 * Checks the text file writer through the bytes that end up on disk. A fresh temporary folder is
 * made for each test. Abre starts a file: Novo replaces it and Acrescenta appends to it, and both
 * create a file that is missing. Linha writes a line ending in CR LF, Texto writes with no line
 * end, and Fecha reports whether everything reached the disk. Text is written in Latin-1, one byte
 * per character, with '?' for any character outside it. Once opening or writing fails, every call
 * returns false.
 */
#include "platform/ArquivoTexto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// If the file cannot be opened, a marker is returned instead of empty bytes, so an expectation of
// an empty file cannot pass by accident.
QByteArray LeTudo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<não abriu>");
    return f.readAll();
}

class ArquivoTextoTeste : public ::testing::Test
{
protected:
    // Without the folder every path below would point nowhere, so the test stops here.
    void SetUp() override { ASSERT_TRUE(m_pasta.isValid()); }
    QString Caminho(const char* nome) const { return m_pasta.filePath(QString::fromUtf8(nome)); }

    QTemporaryDir m_pasta;
};

TEST_F(ArquivoTextoTeste, GravaLatin1ComCrLf)
{
    const QString caminho = Caminho("rel.txt");
    ArquivoTexto arq;
    ASSERT_TRUE(arq.Abre(caminho, ArquivoTexto::Modo::Novo));
    EXPECT_TRUE(arq.Ok());
    EXPECT_TRUE(arq.Linha(QStringLiteral("Ação é já")));
    // Linha with no text writes only the line end, which gives the empty second line.
    EXPECT_TRUE(arq.Linha());
    // Texto adds no line end, so the next Linha continues this same line.
    EXPECT_TRUE(arq.Texto(QStringLiteral("Preço: ")));
    EXPECT_TRUE(arq.Linha(QStringLiteral("R$ 1,00")));
    EXPECT_TRUE(arq.Fecha());

    // Each accented letter takes one byte, and each of the three lines ends in CR LF.
    EXPECT_EQ(LeTudo(caminho),
              QByteArray("A\xe7\xe3o \xe9 j\xe1\r\n\r\nPre\xe7o: R$ 1,00\r\n"));
}

TEST_F(ArquivoTextoTeste, NovoSubstituiEAcrescentaContinua)
{
    const QString caminho = Caminho("log.txt");
    {
        // The file is made with a plain QFile, so Acrescenta is seen keeping content it did not
        // write.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo\r\n");
    }
    {
        ArquivoTexto arq;
        ASSERT_TRUE(arq.Abre(caminho, ArquivoTexto::Modo::Acrescenta));
        EXPECT_TRUE(arq.Linha(QStringLiteral("segunda")));
        EXPECT_TRUE(arq.Fecha());
    }
    EXPECT_EQ(LeTudo(caminho), QByteArray("antigo\r\nsegunda\r\n"));

    {
        // The destructor closes and flushes.
        ArquivoTexto arq;
        ASSERT_TRUE(arq.Abre(caminho, ArquivoTexto::Modo::Acrescenta));
        // Neither the result nor Fecha is used here; only the destructor can put this line on
        // disk.
        arq.Linha(QStringLiteral("terceira"));
    }
    EXPECT_EQ(LeTudo(caminho), QByteArray("antigo\r\nsegunda\r\nterceira\r\n"));

    ArquivoTexto arq;
    // Novo on an existing file drops its three lines.
    ASSERT_TRUE(arq.Abre(caminho, ArquivoTexto::Modo::Novo));
    EXPECT_TRUE(arq.Linha(QStringLiteral("só esta")));
    EXPECT_TRUE(arq.Fecha());
    EXPECT_EQ(LeTudo(caminho), QByteArray("s\xf3 esta\r\n"));
}

TEST_F(ArquivoTextoTeste, AcrescentaCriaArquivoQueNaoExiste)
{
    const QString caminho = Caminho("novo.txt");
    ArquivoTexto arq;
    ASSERT_TRUE(arq.Abre(caminho, ArquivoTexto::Modo::Acrescenta));
    EXPECT_TRUE(arq.Linha(QStringLiteral("x")));
    EXPECT_TRUE(arq.Fecha());
    EXPECT_EQ(LeTudo(caminho), QByteArray("x\r\n"));
}

TEST_F(ArquivoTextoTeste, PastaInexistenteFalha)
{
    ArquivoTexto arq;
    EXPECT_FALSE(arq.Abre(Caminho("nao/existe/rel.txt"), ArquivoTexto::Modo::Novo));
    EXPECT_FALSE(arq.Ok());
    EXPECT_FALSE(arq.Linha(QStringLiteral("perdida")));
    EXPECT_FALSE(arq.Texto(QStringLiteral("perdida")));
    EXPECT_FALSE(arq.Fecha());
    EXPECT_FALSE(QDir(Caminho("nao")).exists());
}

TEST_F(ArquivoTextoTeste, SemAbrirNadaEhGravado)
{
    ArquivoTexto arq;
    EXPECT_FALSE(arq.Ok());
    EXPECT_FALSE(arq.Linha(QStringLiteral("x")));
    EXPECT_FALSE(arq.Fecha());
}

// A write the disk refuses (here a full device) makes Fecha report failure.
TEST_F(ArquivoTextoTeste, FalhaDeGravacaoEhInformadaNoFecha)
{
    // Opening this device succeeds but writing to it fails for lack of space; machines without it
    // skip the test.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "/dev/full não existe nesta máquina";
    ArquivoTexto arq;
    ASSERT_TRUE(arq.Abre(QStringLiteral("/dev/full"), ArquivoTexto::Modo::Acrescenta));
    // The write's own result is not checked; only Fecha must report the failure, and Ok must turn
    // false after it.
    arq.Linha(QStringLiteral("não cabe"));
    EXPECT_FALSE(arq.Fecha());
    EXPECT_FALSE(arq.Ok());
}

struct CasoLatin1
{
    QString texto;
    QByteArray bytes;
};

// Hex bytes name a failing case readably, since the bytes are not all printable.
void PrintTo(const CasoLatin1& c, std::ostream* os) { *os << c.bytes.toHex().constData(); }

class ArquivoTextoLatin1 : public ::testing::TestWithParam<CasoLatin1>
{
};

TEST_P(ArquivoTextoLatin1, Converte)
{
    EXPECT_EQ(ArquivoTexto::ParaLatin1(GetParam().texto), GetParam().bytes);
}

// Characters inside Latin-1 become one byte each, any other character becomes '?', and a null
// QString gives empty bytes.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ArquivoTextoLatin1,
    ::testing::Values(
        CasoLatin1 { QStringLiteral("ç ã é Ç Ã É º ª"),
                     QByteArray("\xe7 \xe3 \xe9 \xc7 \xc3 \xc9 \xba \xaa") },
        CasoLatin1 { QStringLiteral("ÿ"), QByteArray("\xff") },
        CasoLatin1 { QStringLiteral("10 €"), QByteArray("10 ?") },
        CasoLatin1 { QStringLiteral("a—b"), QByteArray("a?b") },
        // One character outside the basic plane is one '?', not two.
        CasoLatin1 { QString::fromUtf8("x\xf0\x9f\x98\x80y"), QByteArray("x?y") },
        CasoLatin1 { QString(), QByteArray() }));

TEST_F(ArquivoTextoTeste, CaractereForaDoLatin1ViraInterrogacaoNoArquivo)
{
    const QString caminho = Caminho("euro.txt");
    ArquivoTexto arq;
    ASSERT_TRUE(arq.Abre(caminho, ArquivoTexto::Modo::Novo));
    EXPECT_TRUE(arq.Linha(QStringLiteral("€ 5,00 ção")));
    EXPECT_TRUE(arq.Fecha());
    EXPECT_EQ(LeTudo(caminho), QByteArray("? 5,00 \xe7\xe3o\r\n"));
}

} // namespace
