#pragma once
// The twenty tables of the database: names, columns and column order (the
// order is part of the file format: windows address columns by position).
#include <QString>
#include <QStringList>

class ConexaoBD;

namespace Esquema {
// Table names in the order the shared cursors are opened.
const QStringList& Tabelas();
// Column names of a table, in order.
QStringList Colunas(const QString& tabela);
// Compares the file's tables with the program's: every table present, with
// the program's columns, in its order and with its declared types. Returns
// the first difference as a sentence, empty when there is none. Read from
// the file's own description of its tables, never by naming a column in a
// query (the engine takes an unknown double-quoted name for a text).
QString Confere(ConexaoBD& c);
// Creates every table and index in an empty database.
void Cria(ConexaoBD& c);
// Makes the indexes a file made by an earlier build lacks.
void GaranteIndices(ConexaoBD& c);
}  // namespace Esquema
