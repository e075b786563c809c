/*
 * Writes text to a QFile as Latin-1 bytes. Linha adds CR LF and Texto adds nothing, and both go
 * through Escreve, which clears m_ok after an unopened or short write. Abre closes any earlier
 * file first. Fecha flushes and closes, and a flush or close error also clears m_ok, so Ok and
 * Fecha report the whole run since the last Abre.
 */
#include "ArquivoTexto.h"

#include <QStringView>

#include "Privado.h"

ArquivoTexto::~ArquivoTexto()
{
    Fecha();
}

bool ArquivoTexto::Abre(const QString& caminho, Modo modo)
{
    // Closing first lets one object be reopened; the old file's result is dropped, and m_ok is
    // then set by this open alone.
    Fecha();
    m_arquivo.setFileName(caminho);
    // What the program writes (the error log, the reports) is its user's alone.
    Privado::CriaArquivo(caminho);
    const QIODevice::OpenMode abertura = modo == Modo::Novo
        ? QIODevice::WriteOnly | QIODevice::Truncate
        : QIODevice::WriteOnly | QIODevice::Append;
    // A file made here holds data: readable and writable by the owner only.
    m_ok = m_arquivo.open(abertura, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return m_ok;
}

bool ArquivoTexto::Linha(const QString& texto)
{
    QByteArray bytes = ParaLatin1(texto);
    bytes.append("\r\n", 2);
    return Escreve(bytes);
}

bool ArquivoTexto::Texto(const QString& texto)
{
    return Escreve(ParaLatin1(texto));
}

bool ArquivoTexto::Escreve(const QByteArray& bytes)
{
    if (!m_arquivo.isOpen()) {
        m_ok = false;
        return false;
    }
    // A partial write counts as failure, and m_ok stays false until the next Abre.
    const bool escrito = m_arquivo.write(bytes) == bytes.size();
    if (!escrito)
        m_ok = false;
    return escrito;
}

bool ArquivoTexto::Fecha()
{
    // Already closed or never opened: the stored result stands, so the destructor's Fecha after an
    // explicit one gives the same answer.
    if (!m_arquivo.isOpen())
        return m_ok;
    if (!m_arquivo.flush())
        m_ok = false;
    m_arquivo.close();
    if (m_arquivo.error() != QFileDevice::NoError)
        m_ok = false;
    return m_ok;
}

bool ArquivoTexto::Ok() const
{
    return m_ok;
}

QByteArray ArquivoTexto::ParaLatin1(const QString& texto)
{
    QByteArray bytes;
    // One byte per UTF-16 unit is an upper bound, since a surrogate pair yields a single '?'.
    bytes.reserve(texto.size());
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texto[i].unicode();
        // Example: 'ç' (0xE7) is kept as one byte; '€' (0x20AC) becomes '?'.
        if (c < 0x100) {
            bytes.append(char(c));
            continue;
        }
        // A surrogate pair is one character: one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(texto[i + 1].unicode()))
            ++i;
        bytes.append('?');
    }
    return bytes;
}
