# The one placing rule both golden generators share, written by hand: each
# item goes at its column (counted from 1) after blanks, or starts a new line
# when the line already reaches that column.


def coloca(itens):
    linhas, atual = [], ""
    for col, texto in itens:
        if len(atual) >= col:
            linhas.append(atual)
            atual = ""
        atual += " " * (col - 1 - len(atual)) + texto
    linhas.append(atual)
    return linhas
