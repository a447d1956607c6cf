/*
 * Writes the farewell to the text console, moving the cursor to a fixed column and row before each
 * piece of text.
 */
#include "shell/goodbye.h"

#include "platform/console.h"
#include "platform/cp866.h"

void ShowGoodbye() {
  ConsoleGotoXY(34, 12);
  ConsoleWrite("До свидания!"_cp);
  ConsoleGotoXY(10, 23);
  ConsoleWrite("Макроэкономическая деловая игра: вы были Президентом страны."_cp);
  ConsoleGotoXY(41, 24);
  ConsoleWrite("Итоги циклов - в Истории"_cp);
  ConsoleGotoXY(41, 25);
  ConsoleWrite("Президента на титульном экране."_cp);
}
