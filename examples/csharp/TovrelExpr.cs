// SPDX-License-Identifier: MIT
// Prints the value of each expression on the command line, one a line, with
// Mirvane's one call, TovrelExpr, through DllImport.
//
//   TovrelExpr.exe EXPRESSION...
//
// On Windows it loads Mirvane.dll of the process's bitness; under Mono on
// Linux, TovrelExpr.exe.config maps that name to libmirvane.so.1.
using System;
using System.Globalization;
using System.Runtime.InteropServices;

static class Mirvane {
  // Winapi is the platform's own convention: stdcall on 32-bit Windows, the C
  // one elsewhere, as the library exports it. The text goes in as 8-bit
  // characters, zero-terminated.
  [DllImport("Mirvane.dll", CallingConvention = CallingConvention.Winapi,
             CharSet = CharSet.Ansi, ExactSpelling = true)]
  public static extern double TovrelExpr(string text);
}

static class Program {
  static void Main(string[] args) {
    foreach (string expression in args) {
      double value = Mirvane.TovrelExpr(expression);
      Console.WriteLine("{0} = {1}", expression, value.ToString("R", CultureInfo.InvariantCulture));
    }
  }
}
