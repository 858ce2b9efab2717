' SPDX-License-Identifier: MIT
' Mirvane's one call, TovrelExpr, from VBA (Excel, Word, Access): import this
' module (File > Import File...), then call EvaluateExpression from code, or
' from a worksheet cell: =EvaluateExpression("2*(3+4)") gives 14.
'
' The Mirvane.dll of Office's bitness (64-bit Office: the x64 DLL) must be
' where Windows finds it: in a folder on PATH, or name it with its full path
' in the Declare lines below ("C:\Mirvane\x64\bin\Mirvane.dll").
Option Explicit

#If VBA7 Then
Private Declare PtrSafe Function TovrelExpr Lib "Mirvane.dll" (ByVal text As String) As Double
#Else
Private Declare Function TovrelExpr Lib "Mirvane.dll" (ByVal text As String) As Double
#End If

' The value of an expression. VBA hands the text to the DLL as 8-bit
' characters of the system's code page, ending in a zero.
Public Function EvaluateExpression(ByVal text As String) As Double
    EvaluateExpression = TovrelExpr(text)
End Function

' Prints a few values in the Immediate window (Ctrl+G).
Public Sub ShowExamples()
    Debug.Print EvaluateExpression("2*(3+4)")    ' 14
    Debug.Print EvaluateExpression("3*-2")       ' -6
    Debug.Print EvaluateExpression("[1+2]*3")    ' 7
End Sub
