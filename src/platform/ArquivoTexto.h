#pragma once

// ArquivoTexto: writer of 8-bit (Latin-1) text files with CR LF line ends,
// the form of the program's text reports and logs.

#include <QByteArray>
#include <QFile>
#include <QString>

class ArquivoTexto
{
public:
    enum class Modo { Novo, Acrescenta };

    ArquivoTexto() = default;
    ~ArquivoTexto();
    ArquivoTexto(const ArquivoTexto&) = delete;
    ArquivoTexto& operator=(const ArquivoTexto&) = delete;

    // Novo empties or creates the file; Acrescenta writes after its end
    // (creating it when missing). A file already open is closed first.
    bool Abre(const QString& caminho, Modo modo);
    // The text in Latin-1 followed by "\r\n". False when this write failed
    // or no file is open.
    bool Linha(const QString& texto = {});
    // The text in Latin-1, no line end.
    bool Texto(const QString& texto);
    // Flushes and closes; false when the open or any write failed.
    bool Fecha();
    // True when the last Abre succeeded and no write (nor the close) has
    // failed since.
    bool Ok() const;

    // Latin-1 bytes of the text; each character outside Latin-1 becomes
    // one '?'.
    static QByteArray ParaLatin1(const QString& texto);

private:
    bool Escreve(const QByteArray& bytes);

    QFile m_arquivo;
    bool m_ok = false;
};
